// missions.json on any text: a table within the limits a mission can have, or a clear error.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "scenes/MissionTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const ms::MissionTable table =
        ms::MissionTable::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "missions.json");
    // What the scene builds from it must stay quick.
    for (const std::int32_t count : table.totalEnemies)
      if (table.EnemyPositions(count).size() != static_cast<std::size_t>(count)) std::abort();
  } catch (const ms::MissionTableError&) {
  }
  return 0;
}
