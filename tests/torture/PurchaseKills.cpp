// A kill aimed at every step of every kind of purchase: the game is killed just before each file
// and database operation the change makes (and once after the last), each time on a fresh copy of
// one prepared data folder. After every kill the next start finds the change whole or absent: a
// weapon owned exactly when its gold is paid, every weapon of a bulk unlock or none, an armory
// weapon or package with all of its keys and its price, or nothing of it.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/GameSession.h"
#include "economy/WeaponCatalogFile.h"
#include "foundation/PrefKeys.h"
#include "platform/ChildProcess.h"
#include "platform/FileFaults.h"

namespace ms {
namespace {

namespace fs = std::filesystem;

// The prepared folder: 5000 gold given, rifle 2 bought for 1500.
constexpr int kGold = 3500;

struct After {
  const WeaponAbstract& catalogue;
  const PrefStore& prefs;
};

int Owned(const WeaponAbstract& catalogue) {
  int owned = 0;
  for (const auto* list : {&catalogue.weapons.rifleWeapons, &catalogue.weapons.shotWeapons})
    for (const Weapons& weapon : *list) owned += weapon.buy;
  return owned;
}

// What is whole for a kind: an empty string, or what is not.
using Whole = std::function<std::string(const After&)>;

std::string Paid(const After& after, bool granted, int price, const std::string& what) {
  const int gold = after.prefs.GetInt(prefkeys::Gold);
  if (gold == (granted ? kGold - price : kGold)) return {};
  return what + (granted ? " granted" : " not granted") + " with gold " + std::to_string(gold);
}

std::string AllOrNone(const After& after) {
  const int owned = Owned(after.catalogue);
  return owned == 13 || owned == 3 ? "" : std::to_string(owned) + " weapons owned, neither all 13 nor the 3 before";
}

std::string ArmoryKeys(const After& after, const std::string& owned, const std::string& stem) {
  const bool granted = after.prefs.GetInt(owned) == 1;
  for (const char* suffix : {"D", "B", "Bu", "R"})
    if (after.prefs.HasKey(stem + suffix) != granted) return owned + " and " + stem + suffix + " disagree";
  return {};
}

struct Kind {
  const char* name;
  Whole whole;
  std::function<bool(const After&)> made;  // the change is there, as after a run to its end
};

const Kind kKinds[] = {
    {"purchase", [](const After& a) { return Paid(a, a.catalogue.weapons.rifleWeapons.at(2).buy, 3000, "rifle 3"); },
     [](const After& a) { return a.catalogue.weapons.rifleWeapons.at(2).buy; }},
    {"equip",
     [](const After& a) {
       const auto& rifles = a.catalogue.weapons.rifleWeapons;
       return rifles[0].equiped != rifles[1].equiped ? "" : "rifle 1 and rifle 2 both or neither equipped";
     },
     [](const After& a) { return a.catalogue.weapons.rifleWeapons.at(1).equiped; }},
    {"unlockGuns", AllOrNone, [](const After& a) { return Owned(a.catalogue) == 13; }},
    {"unlockWeapons", AllOrNone, [](const After& a) { return Owned(a.catalogue) == 13; }},
    {"armoryWeapon",
     [](const After& a) {
       const std::string keys = ArmoryKeys(a, "rifle3", "R3");
       return keys.empty() ? Paid(a, a.prefs.GetInt("rifle3") == 1, 120, "rifle3") : keys;
     },
     [](const After& a) { return a.prefs.GetInt("rifle3") == 1; }},
    {"armoryPackage",
     [](const After& a) {
       const bool granted = a.prefs.GetInt("gernade") == 10;
       for (const char* key : {"health", "rifle2", "sniper2"})
         if ((a.prefs.GetInt(key) != 0) != granted) return std::string("the package's gernade and ") + key + " disagree";
       const std::string keys = ArmoryKeys(a, "rifle2", "R2") + ArmoryKeys(a, "sniper2", "S2");
       return keys.empty() ? Paid(a, granted, 120, "the package") : keys;
     },
     [](const After& a) { return a.prefs.GetInt("gernade") == 10; }},
};

// The next start on `folder`: the store opened, the catalogue loaded as a mission or the weapon
// store loads it, a change left recorded finished first.
std::string CheckTheNextStart(const fs::path& folder, const Kind& kind, bool mustBeMade = false) {
  SessionOptions options;
  options.dataDirectory = folder;
  GameSession game(std::move(options));
  if (!game.notices().empty()) return "the store was set aside: " + game.notices().front();
  Engine& engine = game.engine();
  const WeaponAbstract catalogue = WeaponCatalogFile::Load(engine);
  if (engine.prefs().HasKey(prefkeys::PendingWeaponsXml)) return "the recorded change was left unfinished";
  if (engine.log().Contains("damaged")) return "the catalogue was taken for damaged";
  const After after{catalogue, engine.prefs()};
  if (mustBeMade && !kind.made(after)) return "the change is not there after a run to its end";
  return kind.whole(after);
}

// Runs the stand-in to its end or its kill; the operations it counted when it was not killed.
long long RunChild(const std::vector<std::string>& args, bool& killed) {
  testing_support::ChildProcess child(PURCHASE_KILL_CHILD, args);
  std::string line;
  long long operations = -1;
  while (child.ReadLine(line)) {
    EXPECT_FALSE(line.starts_with("failed")) << line;
    std::sscanf(line.c_str(), "operations %lld", &operations);
  }
  const int status = child.Wait();
  killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  EXPECT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << "status " << status;
  return operations;
}

TEST(PurchaseKills, AKillAtAnyStepLeavesEveryKindOfPurchaseWholeOrAbsent) {
  testing_support::TempFolder folder{"ms-purchase-kills"};
  const fs::path prepared = folder.path() / "prepared";
  bool killed = false;
  RunChild({prepared.string(), "prepare"}, killed);
  ASSERT_FALSE(::testing::Test::HasFailure());
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    const fs::path run = folder.path() / kind.name;
    fs::copy(prepared, run, fs::copy_options::recursive);
    const long long operations = RunChild({run.string(), kind.name, "0"}, killed);
    ASSERT_GT(operations, 0) << "the change reached no file";
    EXPECT_EQ(CheckTheNextStart(run, kind, true), "");
    int survived = 0;
    for (long long at = 1; at <= operations; ++at) {
      SCOPED_TRACE("killed before operation " + std::to_string(at) + " of " + std::to_string(operations));
      fs::remove_all(run);
      fs::copy(prepared, run, fs::copy_options::recursive);
      RunChild({run.string(), kind.name, std::to_string(at)}, killed);
      EXPECT_TRUE(killed) << "the stand-in was not killed";
      const std::string broken = CheckTheNextStart(run, kind);
      EXPECT_EQ(broken, "");
      survived += broken.empty();
    }
    fs::remove_all(run);
    RecordProperty(kind.name, survived);
    std::printf("%s: %d of %lld kills survived\n", kind.name, survived, operations);
  }
}

}  // namespace
}  // namespace ms
