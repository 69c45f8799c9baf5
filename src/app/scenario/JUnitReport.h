#pragma once
// The outcome of a scenario run as a JUnit XML report for CI systems: one test suite per file,
// one test case per scenario, with the failure's message.

#include <filesystem>
#include <string>
#include <vector>

#include "app/scenario/Outcome.h"

namespace ms::scenario {

std::string JUnitReportXml(const std::vector<FileOutcome>& files);

// Replaces `path` as a whole; throws std::runtime_error naming it when it cannot be written.
void WriteJUnitReport(const std::filesystem::path& path, const std::vector<FileOutcome>& files);

}  // namespace ms::scenario
