#pragma once
// The player's gold as the store holds it: rewards, refunds and mission pay all add through here.

#include <algorithm>
#include <cstdint>
#include <limits>

#include "foundation/PrefKeys.h"
#include "platform/store/PrefStore.h"

namespace ms {

// The sum stops at the stored integer's limits instead of wrapping round, so a rich player never
// turns poor (and a debt never turns into a fortune).
inline void AddGold(PrefStore& prefs, std::int32_t amount) {
  using Limits = std::numeric_limits<std::int32_t>;
  const std::int64_t sum = std::int64_t{prefs.GetInt(prefkeys::Gold, 0)} + amount;
  const std::int64_t kept = std::clamp<std::int64_t>(sum, Limits::min(), Limits::max());
  prefs.SetInt(prefkeys::Gold, static_cast<std::int32_t>(kept));
}

}  // namespace ms
