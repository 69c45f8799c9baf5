#pragma once
// The headless host for an engine: every engine that runs without a device (tests, the game
// session, the autoplay, the window's commands, benches, fuzz targets) is built on these pieces.

#include "platform/core/Engine.h"

namespace ms {

// `options` with what it leaves empty of the host filled in: the recording services and the
// simulated ad network.
EngineOptions WithHeadlessHost(EngineOptions options = {});

}  // namespace ms
