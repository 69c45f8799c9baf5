#pragma once
// The campaign report as one HTML page that opens from disk with no network: the report's JSON,
// the chart library's code and style inlined, the charts drawn from the JSON in the browser, the
// table of standout missions written out here.

#include <string>

#include <nlohmann/json.hpp>

namespace ms {

struct ChartLibrary {
  std::string script;  // the library's code, run as a classic script
  std::string style;
};

// Reads the chart library installed by scripts/setup-deps.sh; throws std::runtime_error naming
// the missing file and the fix.
ChartLibrary LoadChartLibrary();

std::string ReportPage(const nlohmann::json& report, const ChartLibrary& library);

}  // namespace ms
