// The weapon catalogue reader on any bytes, with the round trip the game relies on: whatever it
// reads, the writer writes a file that reads back, and writing that again gives the same bytes.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "economy/WeaponCatalogXml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ms::WeaponAbstract first;
  try {
    first = ms::WeaponCatalogXml::Read(text, "Weapons.xml");
  } catch (const ms::WeaponCatalogError&) {
    return 0;
  }
  const std::string written = ms::WeaponCatalogXml::Write(first);
  // A throw here is a finding: the game wrote a catalogue it cannot load.
  const ms::WeaponAbstract second = ms::WeaponCatalogXml::Read(written, "written Weapons.xml");
  if (ms::WeaponCatalogXml::Write(second) != written) std::abort();
  return 0;
}
