#pragma once
// The game's economy as numbers: what missions, skips and continues pay, the free and starting
// gold, the armory's prices and packages, the rewarded store's offers, the cooldowns and the
// energy refill. The scenes read them from assets/economy.json into the engine's table at start;
// each number's default here is the game's own, so a component on its own plays with those.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ms {

class Engine;

struct EconomyTable {
  struct ArmoryPackage {
    std::int32_t price;     // gold
    std::int32_t supplies;  // added to "gernade" and to "health"
    bool operator==(const ArmoryPackage&) const = default;
  };
  struct GoldOffer {
    std::int32_t ads;   // watched ads that pay it
    std::int32_t gold;
    bool operator==(const GoldOffer&) const = default;
  };

  std::int32_t startingGold = 500;  // granted once, at the first boot
  std::int32_t freeCoins = 2000;    // the main menu's rewarded free coins
  // A won mission n pays missionRewardBase + missionRewardPerMission × n.
  std::int32_t missionRewardBase = 200;
  std::int32_t missionRewardPerMission = 50;
  std::int32_t continueBonus = 400;  // each tap-to-continue overlay
  // Entry n - 1 pays a skipped mission n; a mission past the list pays nothing.
  std::vector<std::int32_t> skipRewards = {200, 250, 300, 320, 360, 400, 430, 450, 480, 500, 520, 525,
                                           530, 540, 550, 560, 580, 585, 590, 595, 600, 610, 620, 630,
                                           640, 650, 660, 670, 680, 700, 700, 700, 700, 700, 700, 700,
                                           700, 700, 700, 700, 700, 700, 700, 700, 700, 700, 700, 700,
                                           700, 700, 700, 700, 700, 700, 700, 700, 700, 700, 700, 700};

  // The armory's prices of rifles 2 to 5 and snipers 2 to 5, by weapon code (rifle N is code N,
  // sniper N code N + 5); codes 1 and 6 are always owned.
  std::array<std::int32_t, 11> armoryPrices = {0, 0, 1500, 120, 3000, 180, 0, 2500, 150, 4000, 220};
  ArmoryPackage fresherPackage{120, 10};
  ArmoryPackage luxuryPackage{300, 30};

  // The rewarded store: ads each offer needs, and the gold of the three gold offers.
  GoldOffer gold1{2, 6000};
  GoldOffer gold2{3, 15000};
  GoldOffer gold3{4, 25000};
  std::int32_t unlockAllLevelsAds = 5;
  std::int32_t unlockAllGunsAds = 5;
  std::int32_t unlockAllGameAds = 8;

  float staticTimeSeconds = 120;  // the "StaticAllow" cooldown
  float videoTimeSeconds = 300;   // the "VideoAllow" cooldown
  std::int32_t fullEnergy = 40;
  std::int64_t energyRefillSeconds = 60 * 60;

  // Where the numbers came from ("" for these defaults): the report names it.
  std::string source;

  std::int32_t MissionReward(int mission) const;
  std::int32_t SkipReward(int mission) const;

  // The engine's table: these defaults until the scenes put the file's in.
  static EconomyTable& Of(Engine& engine);

  bool operator==(const EconomyTable&) const = default;
};

}  // namespace ms
