// The scene's JSON tables on any text: missions.json and economy.json each give a table within
// their limits, or a clear error.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "scenes/EconomyFile.h"
#include "scenes/MissionTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const ms::MissionTable table = ms::MissionTable::Parse(text, "missions.json");
    // What the scene builds from it must stay quick.
    for (const std::int32_t count : table.totalEnemies)
      if (table.EnemyPositions(count).size() != static_cast<std::size_t>(count)) std::abort();
  } catch (const ms::MissionTableError&) {
  }
  try {
    const ms::EconomyTable economy = ms::EconomyFile::Parse(text, "economy.json");
    // Whatever it pays, the pay of every mission stays a sum the store can hold.
    for (int mission = 1; mission <= 90; ++mission)
      if (economy.MissionReward(mission) < 0 || economy.SkipReward(mission) < 0) std::abort();
  } catch (const ms::EconomyFileError&) {
  }
  return 0;
}
