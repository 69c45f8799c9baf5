#pragma once
// How each scenario of a run ended, for the console report and the JUnit file.

#include <filesystem>
#include <string>
#include <vector>

namespace ms::scenario {

struct Outcome {
  std::string name;
  int line = 0;  // of the `scenario` line
  bool passed = true;
  // Where and why a failed scenario stopped.
  int failedLine = 0;
  std::string step;
  std::string expected;
  std::string found;
  bool timedOut = false;  // a frame ran past the wall-clock limit
};

struct FileOutcome {
  std::filesystem::path path;
  std::vector<Outcome> scenarios;

  int failures() const;
};

}  // namespace ms::scenario
