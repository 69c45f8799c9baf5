#pragma once
// The player's gold as the store holds it: rewards, refunds and mission pay all add through here.

#include "foundation/PrefKeys.h"
#include "platform/store/PrefStore.h"

namespace ms {

inline void AddGold(PrefStore& prefs, int amount) {
  prefs.SetInt(prefkeys::Gold, prefs.GetInt(prefkeys::Gold, 0) + amount);
}

}  // namespace ms
