// The link settings (links.json) on any text: settings or a clear error.

#include <cstdint>
#include <string_view>

#include "scenes/LinkSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    ms::LinkSettings::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "links.json");
  } catch (const ms::LinkSettingsError&) {
  }
  return 0;
}
