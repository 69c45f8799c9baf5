#pragma once
// The campaign report as one HTML page that opens from disk with no network: the report's JSON,
// the chart library's code and style inlined, the charts drawn from the JSON in the browser, the
// table of standout missions written out here.

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ms {

// The chart by seed draws at most this many, so that the page of a report of 100,000 seeds stays
// light; report.json holds them all.
inline constexpr std::size_t kChartedSeeds = 2000;

struct ChartLibrary {
  std::string script;  // the library's code, run as a classic script
  std::string style;
};

// Where the chart library is looked for, in order, for an executable at `executable`: beside the
// installed assets (PREFIX/share/missionshooter/uplot), then the source tree's, which
// scripts/setup-deps.sh fills.
std::vector<std::filesystem::path> ChartLibraryCandidates(const std::filesystem::path& executable);

// Reads the chart library from the first candidate that holds it; throws std::runtime_error
// naming every folder looked in and the fix.
ChartLibrary LoadChartLibrary();

// The page of `report`, of whose seeds it needs the first kChartedSeeds only.
std::string ReportPage(const nlohmann::json& report, const ChartLibrary& library);

}  // namespace ms
