/*
 * Fills in only what the caller left null, so a test can supply services or ads of its own.
 */
#include "platform/headless/HeadlessHost.h"

#include "platform/headless/HeadlessServices.h"
#include "platform/headless/SimulatedAdNetwork.h"

namespace ms {

EngineOptions WithHeadlessHost(EngineOptions options) {
  if (!options.services) options.services = std::make_unique<HeadlessServices>();
  if (!options.ads) options.ads = std::make_unique<SimulatedAdNetwork>();
  return options;
}

}  // namespace ms
