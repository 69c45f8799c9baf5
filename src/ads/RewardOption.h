#pragma once
// The reward router's options: a screen sets one as the pending reward before it asks for a
// rewarded ad, and the reward's owner registers its grant under the same one. The router's
// `option` field holds it as a whole number (0: none pending), as a scene author sets it.

namespace ms {

enum RewardOption : int {
  kRewardFreeCoins = 1,
  kRewardDouble = 2,
  kRewardGold1 = 3,
  kRewardGold2 = 4,
  kRewardGold3 = 5,
  kRewardUnlockAllLevels = 6,
  kRewardUnlockAllGuns = 7,
  kRewardUnlockAllGame = 8,
  kRewardSkipMission = 9,
};

inline constexpr int kFirstRewardOption = kRewardFreeCoins;
inline constexpr int kLastRewardOption = kRewardSkipMission;

}  // namespace ms
