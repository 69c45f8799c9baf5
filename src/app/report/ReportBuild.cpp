/*
 * Turns folders of per-seed summaries into report.json and report.html. BuildReport lists each
 * folder, passes its files one by one through ReadSummary into a CampaignReportBuilder, then has
 * the builder write the data and makes the page from what that returns. SetupFromAssets supplies
 * the prices and limits that the builder needs beforehand. Bad input surfaces as ReportInputError,
 * and no input at all as a plain runtime_error.
 */
#include "app/report/ReportBuild.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/AssetsLocation.h"
#include "app/report/ReportPage.h"
#include "economy/WeaponCatalogXml.h"
#include "platform/core/Resources.h"
#include "platform/headless/SimulatedAdNetwork.h"
#include "platform/store/AtomicFile.h"
#include "scenes/EconomyFile.h"
#include "scenes/MissionTable.h"

namespace ms {

namespace {

namespace fs = std::filesystem;

// A summary is a few hundred kilobytes at most; anything far larger is not one.
constexpr std::uintmax_t kLargestSummary = 64u << 20;

// The summaries' names in `shard`, sorted: a name a few bytes long is all that is held of each.
std::vector<std::string> SummariesIn(const fs::path& shard) {
  std::error_code error;
  if (!fs::is_directory(shard, error)) throw ReportInputError(shard.string() + " is not a folder of summaries");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(shard, error)) {
    std::string name = entry.path().filename().string();
    if (entry.path().extension() == ".json" && name.front() != '.' && entry.is_regular_file(error))
      names.push_back(std::move(name));
  }
  if (error) throw ReportInputError("cannot list " + shard.string() + ": " + error.message());
  // Directory order is unspecified; sorted names make the same folder fail on the same file each
  // time.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

nlohmann::json ReadSummary(const fs::path& file) {
  std::string text;
  try {
    text = ReadWholeFile(file, kLargestSummary);
  } catch (const std::runtime_error& e) {
    throw ReportInputError(std::string("not an autoplay summary: ") + e.what());
  }
  // nlohmann's exceptions do not derive from std::runtime_error, so parsing needs its own catch to
  // end in the same error type as reading.
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    throw ReportInputError(file.string() + ": not an autoplay summary: " + e.what());
  }
}

CampaignSetup SetupFromAssets() {
  CampaignSetup setup;
  setup.adShowSeconds = SimulatedAdSettings{}.showSeconds;
  const Resources resources(DefaultAssetsRoot());
  setup.timeLimits = MissionTable::Load(resources).levelTimerAmount;
  setup.economyFile = EconomyFile::Load(resources).source;
  const std::optional<std::string> catalogue = resources.LoadText("Weapon");
  if (!catalogue) throw std::runtime_error("the weapon catalogue is missing from " + resources.root().string());
  const WeaponAbstract weapons = WeaponCatalogXml::Read(*catalogue, resources.Locate("Weapon").string());
  // Rifles come first, then shot weapons, each in catalogue order; a weapon without a name is
  // listed as "?".
  for (const auto* list : {&weapons.weapons.rifleWeapons, &weapons.weapons.shotWeapons})
    for (const Weapons& weapon : *list) setup.weaponPrices.push_back({weapon.Name.value_or("?"), weapon.price});
  return setup;
}

nlohmann::json BuildReport(const CampaignSetup& setup, const std::vector<fs::path>& shards, const fs::path& folder) {
  // The scratch folder sits inside the report's folder but goes with the builder when this
  // function returns, so it is gone before a caller puts the report in place.
  CampaignReportBuilder builder(setup, folder / ".adding-up");
  std::vector<fs::path> seen;
  std::size_t added = 0;
  for (const fs::path& shard : shards) {
    std::error_code error;
    // Compares resolved paths, so "runs", "./runs" and a symbolic link to it count as one folder.
    const fs::path same = fs::weakly_canonical(shard, error);
    if (std::find(seen.begin(), seen.end(), same) != seen.end())
      throw ReportInputError(shard.string() + " is given twice: each seed counts once");
    seen.push_back(same);
    for (const std::string& name : SummariesIn(shard)) {
      const fs::path file = shard / name;
      builder.Add(ReadSummary(file), file.string());
      ++added;
    }
  }
  if (added == 0) {
    std::string folders;
    for (const fs::path& shard : shards) folders += " " + shard.string();
    throw std::runtime_error("no autoplay summaries (*.json) in" + folders);
  }
  const ChartLibrary library = LoadChartLibrary();
  // The file receives every seed's line, while the returned JSON, and so the page, carries the
  // first kChartedSeeds of them.
  const nlohmann::json report = builder.Write(folder / "report.json", kChartedSeeds);
  WriteFileAtomically(folder / "report.html", ReportPage(report, library));
  return report;
}

}  // namespace ms
