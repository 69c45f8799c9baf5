#pragma once
// How one attempt at a mission ended, as the autoplay prints it.

#include <string>

#include "app/autoplay/AutoplayOptions.h"

namespace ms {

struct MissionResult {
  Mode mode = Mode::Classic;
  int number = 0;
  std::string result;  // "won", "lost", "skipped"
  bool deliberate = false;  // lost because the fail rate chose to lose it
  int kills = 0;
  double gameSeconds = 0;
  int goldAfter = 0;
};

}  // namespace ms
