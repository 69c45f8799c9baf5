// ads.json on any text: settings within their ranges, or a clear error.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/headless/SimulatedAdNetwork.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    ms::SimulatedAdNetwork::ParseSettings(std::string_view(reinterpret_cast<const char*>(data), size), "ads.json");
  } catch (const ms::AdSettingsError&) {
  }
  return 0;
}
