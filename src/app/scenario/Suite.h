#pragma once
// The `scenario` command as a whole: reads every file before anything runs, runs them, prints the
// `N passed, N failed` line and writes the JUnit report.

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <vector>

#include "app/scenario/Vocabulary.h"
#include "platform/core/Rendering.h"

namespace ms::scenario {

struct SuiteOptions {
  std::vector<std::filesystem::path> files;
  std::optional<std::filesystem::path> junit;  // where to write the JUnit report, if anywhere
  std::optional<ScreenState> screen = std::nullopt;  // the device every scenario plays on; unset: the phone
};

// Exit status: 0 all passed, 1 some failed, 2 nothing ran (a syntax error, a missing file) or the
// report could not be written. Results go to `out`, errors to `err`.
int RunSuite(const SuiteOptions& options, std::ostream& out, std::ostream& err, const Vocabulary& vocabulary);

}  // namespace ms::scenario
