// The weapon catalogue file: reading the default catalogue (every store start and mission start
// does it at least once) and saving it (every purchase, equip and gift weapon).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "economy/WeaponCatalogXml.h"
#include "platform/store/AtomicFile.h"

namespace ms {
namespace {

namespace fs = std::filesystem;

std::string DefaultCatalogueText() {
  std::ifstream in(fs::path(MISSIONSHOOTER_ASSETS_DIR) / "Weapon.xml", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void BM_CatalogueLoad(benchmark::State& state) {
  const std::string text = DefaultCatalogueText();
  for (auto _ : state) benchmark::DoNotOptimize(WeaponCatalogXml::Read(text, "Weapon.xml"));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_CatalogueLoad);

void BM_CatalogueSerialise(benchmark::State& state) {
  const WeaponAbstract catalog = WeaponCatalogXml::Read(DefaultCatalogueText(), "Weapon.xml");
  for (auto _ : state) benchmark::DoNotOptimize(WeaponCatalogXml::Write(catalog));
}
BENCHMARK(BM_CatalogueSerialise);

// Serialise and replace the file, sync included: what one save costs on this disk.
void BM_CatalogueSave(benchmark::State& state) {
  const WeaponAbstract catalog = WeaponCatalogXml::Read(DefaultCatalogueText(), "Weapon.xml");
  const fs::path folder = fs::temp_directory_path() / ("catalog-bench-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  for (auto _ : state) WriteFileAtomically(folder / "Weapons.xml", WeaponCatalogXml::Write(catalog));
  fs::remove_all(folder);
}
BENCHMARK(BM_CatalogueSave)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ms
