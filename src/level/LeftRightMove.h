#pragma once
// Swings its object's local position round where it started, on three sine waves of game time.

#include "level/SineSwing.h"

namespace ms {

class LeftRightMove final : public SineSwing<&Transform::localPosition> {};

}  // namespace ms
