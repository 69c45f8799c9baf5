/*
 * Turns the economy's JSON text into an EconomyTable, and refuses the whole text if a value breaks
 * its limits. Load fetches the resource and hands its text and path to Parse, which reads section
 * by section through nested Reader objects. Each Reader carries the path walked so far, so an
 * error deep in the document still names the full key. The first bad value throws, so a caller
 * gets either a completely filled table or none.
 */
#include "scenes/EconomyFile.h"

#include <string>

#include "economy/WeaponController.h"
#include "foundation/MissionModes.h"
#include "platform/core/Resources.h"
#include "scenes/SceneDataJson.h"

namespace ms {

namespace {
using json = nlohmann::json;

// What a balanced game can hold: sums of a whole campaign stay far inside the stored integer,
// every offer needs at least one ad, and a timer runs out within a day (the energy within a week).
constexpr std::int32_t kMostGold = 10'000'000;
constexpr std::int32_t kMostGoldPerMission = 100'000;
constexpr std::int32_t kMostSupplies = 10'000;
constexpr std::int32_t kMostAds = 1'000;
// In seconds: 86,400, the upper bound for both StaticTime and VideoTime.
constexpr float kLongestCooldown = 24 * 60 * 60;
constexpr std::int32_t kMostEnergy = 10'000;
constexpr std::int32_t kLongestRefill = 7 * 24 * 60 * 60;

// Reads one object of the file; every error names the key's whole path.
class Reader {
 public:
  // Keeps a reference to the JSON and a view of the source name, not copies, so the parsed
  // document and the source text must outlive the Reader and those made from it. The type check
  // comes here, so a section that is a list or a number fails before a key is looked up in it.
  Reader(const json& object, std::string path, std::string_view source)
      : object_(object), path_(std::move(path)), source_(source) {
    if (!object_.is_object())
      throw EconomyFileError(std::string(source_) + ": \"" + path_ + "\" must be an object");
  }
  Reader Object(std::string_view key) const { return Reader(Member(key), Path(key), source_); }
  std::int32_t Whole(std::string_view key, std::int32_t minimum, std::int32_t maximum) const {
    return scenedata::WholeNumber<EconomyFileError>(Member(key), minimum, maximum, source_, Path(key));
  }
  float Seconds(std::string_view key) const {
    return scenedata::Float<EconomyFileError>(Member(key), 1, kLongestCooldown, source_, Path(key));
  }
  // Reads a list of 1 to `most` amounts. A shorter list is accepted and returned at its own
  // length, with no padding. Each element is checked under its index, so a bad third entry of
  // skipRewards is reported as skipRewards[2].
  std::vector<std::int32_t> Gold(std::string_view key, std::size_t most) const {
    const json& list = Member(key);
    if (!list.is_array() || list.empty() || list.size() > most)
      throw EconomyFileError(std::string(source_) + ": \"" + Path(key) + "\" must be a list of 1 to " +
                             std::to_string(most) + " missions");
    std::vector<std::int32_t> amounts;
    for (std::size_t i = 0; i < list.size(); ++i)
      amounts.push_back(scenedata::WholeNumber<EconomyFileError>(list[i], 0, kMostGold, source_,
                                                                 Path(key) + "[" + std::to_string(i) + "]"));
    return amounts;
  }
  EconomyTable::GoldOffer Offer(std::string_view key) const {
    const Reader offer = Object(key);
    // The values are matched to the fields by position, so this order must follow the declaration
    // of GoldOffer.
    return {offer.Whole("ads", 1, kMostAds), offer.Whole("gold", 0, kMostGold)};
  }
  EconomyTable::ArmoryPackage Package(std::string_view key) const {
    const Reader package = Object(key);
    return {package.Whole("price", 0, kMostGold), package.Whole("supplies", 0, kMostSupplies)};
  }

 private:
  const json& Member(std::string_view key) const {
    return scenedata::Member<EconomyFileError>(object_, key, source_, Path(key));
  }
  std::string Path(std::string_view key) const {
    // The root has an empty path, which avoids a leading dot: "armory" read from the root stays
    // "armory", and "prices" below it becomes "armory.prices".
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
  }

  const json& object_;
  std::string path_;
  std::string_view source_;
};
}  // namespace

// The local document owns the JSON that every Reader here refers to, so none of them may leave
// this function.
EconomyTable EconomyFile::Parse(std::string_view text, std::string_view source) {
  const json document = scenedata::ParseDocument<EconomyFileError>(text, source);
  const Reader file(document, "", source);
  EconomyTable table;
  table.startingGold = file.Whole("startingGold", 0, kMostGold);
  table.freeCoins = file.Whole("freeCoins", 0, kMostGold);
  const Reader reward = file.Object("missionReward");
  table.missionRewardBase = reward.Whole("base", 0, kMostGold);
  table.missionRewardPerMission = reward.Whole("perMission", 0, kMostGoldPerMission);
  table.continueBonus = file.Whole("continueBonus", 0, kMostGold);
  // The longest list allowed has one entry for each classic mission.
  table.skipRewards = file.Gold("skipRewards", kClassicMissions);

  const Reader armory = file.Object("armory");
  const Reader prices = armory.Object("prices");
  // Each weapon the armory sells, by the key that marks it owned.
  for (const WeaponController::ForSale& weapon : WeaponController::Table())
    table.armoryPrices[static_cast<std::size_t>(weapon.code)] = prices.Whole(weapon.ownedKey, 0, kMostGold);
  table.fresherPackage = armory.Package("FresherPackage");
  table.luxuryPackage = armory.Package("LuxuryPackage");

  const Reader store = file.Object("rewardedStore");
  table.gold1 = store.Offer("Gold1");
  table.gold2 = store.Offer("Gold2");
  table.gold3 = store.Offer("Gold3");
  table.unlockAllLevelsAds = store.Object("UnlockAllLevels").Whole("ads", 1, kMostAds);
  table.unlockAllGunsAds = store.Object("UnlockAllGuns").Whole("ads", 1, kMostAds);
  table.unlockAllGameAds = store.Object("UnlockAllGame").Whole("ads", 1, kMostAds);

  const Reader cooldowns = file.Object("cooldowns");
  table.staticTimeSeconds = cooldowns.Seconds("StaticTime");
  table.videoTimeSeconds = cooldowns.Seconds("VideoTime");
  const Reader energy = file.Object("energy");
  table.fullEnergy = energy.Whole("full", 1, kMostEnergy);
  table.energyRefillSeconds = energy.Whole("refillSeconds", 1, kLongestRefill);
  // Copied into a string because the view may not outlive the caller's text.
  table.source = std::string(source);
  return table;
}

// The resource text stays in a local until Parse returns, which keeps the views passed to it
// valid.
EconomyTable EconomyFile::Load(const Resources& resources) {
  const scenedata::ResourceText file =
      scenedata::RequireResource<EconomyFileError>(resources, kResource, "the economy");
  return Parse(file.text, file.source);
}

}  // namespace ms
