/*
 * Counts the scenarios of a file that did not pass; no scenarios give 0.
 */
#include "app/scenario/Outcome.h"

#include <algorithm>

namespace ms::scenario {

int FileOutcome::failures() const {
  return static_cast<int>(
      std::count_if(scenarios.begin(), scenarios.end(), [](const Outcome& s) { return !s.passed; }));
}

}  // namespace ms::scenario
