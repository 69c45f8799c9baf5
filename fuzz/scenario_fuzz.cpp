// The scenario parser on any text: a syntax error or a parsed file, never a crash.

#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "app/scenario/Parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    ms::scenario::ParseText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.scenario");
  } catch (const ms::scenario::SyntaxError&) {
  }
  return 0;
}
