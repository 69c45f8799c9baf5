#pragma once
// The adding-up step: every per-seed summary in some shard folders, read one at a time in any
// order, folded into the report as it is read; then the report's data and page written into its
// folder. A local run, a cluster run and `report build` by hand all end here.

#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/report/CampaignReport.h"

namespace ms {

// The prices, limits and ad length the report measures against, from the game's assets.
CampaignSetup SetupFromAssets();

// One autoplay summary, read whole from a regular file of a summary's size at most. Throws
// ReportInputError naming the file when it is missing, of another kind, too large or not JSON.
nlohmann::json ReadSummary(const std::filesystem::path& file);

// Adds up every summary (`*.json`) in `shards` and writes report.json and report.html into
// `folder`; returns report.json's content, of its seeds the first kChartedSeeds only. Throws
// ReportInputError for a folder given twice, a file that is not a summary, a seed found twice or
// summaries of different campaigns, and std::runtime_error when no summary is found at all.
nlohmann::json BuildReport(const CampaignSetup& setup, const std::vector<std::filesystem::path>& shards,
                           const std::filesystem::path& folder);

}  // namespace ms
