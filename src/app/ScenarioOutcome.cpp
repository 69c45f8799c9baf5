/*
 * Counts a file's failed scenarios afresh from its list on each call.
 */
#include "app/ScenarioOutcome.h"

#include <algorithm>

namespace ms {

int ScenarioFileOutcome::failures() const {
  return static_cast<int>(
      std::count_if(scenarios.begin(), scenarios.end(), [](const ScenarioOutcome& s) { return !s.passed; }));
}

}  // namespace ms
