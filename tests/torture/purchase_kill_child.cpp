// The game as the purchase kill test runs it, once per kill:
//   purchase_kill_child DIR prepare      opens the menu on a fresh DIR, gives the player 5000
//                                        gold and buys rifle 2 in the weapon store, so that each
//                                        kind below has something to change; ends normally.
//   purchase_kill_child DIR KIND N       opens the menu on DIR, waits until every earlier write is
//                                        on disk, then makes one change of KIND and kills itself
//                                        with SIGKILL just before the N-th file or database
//                                        operation from then on (N = 0: never). A run that is not
//                                        killed prints "operations M" at its very end.
// KIND: purchase, equip, unlockGuns, unlockWeapons, armoryWeapon, armoryPackage. Prints "failed: ..."
// and exits 3 when a step fails.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "app/GameSession.h"
#include "app/scenario/Format.h"
#include "app/scenario/Parser.h"
#include "economy/WeaponData.h"
#include "platform/store/FileFaultInjector.h"

namespace {

const std::map<std::string, std::string> kChanges = {
    {"purchase", "call WeaponData.OnRifle3\ncall WeaponData.OnBuyWeapon\ncall WeaponData.OnYesPermission\n"},
    {"equip", "call WeaponData.OnRifle2\ncall WeaponData.OnEquip\n"},
    {"unlockGuns", "call WeaponData.UnlockAllGuns\n"},
    {"unlockWeapons", "call WeaponData.UnlockAllWeapons\n"},
    {"armoryWeapon", "call WeaponController.Rifle3Buy\n"},
    {"armoryPackage", "call WeaponController.FresherPackage\n"},
};

const std::string kPrepare =
    "pref set int gold 5000\n"
    "call WeaponData.OnRifle2\ncall WeaponData.OnBuyWeapon\ncall WeaponData.OnYesPermission\n"
    "frames 3\n";

// Runs the steps of `text` in order; false (reported) when one fails.
bool Run(ms::scenario::Context& context, const ms::scenario::Vocabulary& vocabulary, const std::string& text) {
  const ms::scenario::Script script = ms::scenario::ParseText("scenario \"kill\"\n" + text, "kill.scenario");
  for (const ms::scenario::Step& step : script.scenarios.at(0).steps) {
    try {
      vocabulary.Run(context, step);
      context.engine().ApplyPendingDestroys();
    } catch (const std::exception& e) {
      std::printf("failed: %s: %s\n", step.text.c_str(), e.what());
      return false;
    }
  }
  return true;
}

// The change's write has landed before the next frame runs: the operations come in one order.
void SettleTheStore() {
  if (const ms::WeaponData* store = ms::WeaponData::instance.get()) store->WaitForPendingWrite();
}

}  // namespace

int main(int argc, char** argv) {
  const bool prepare = argc == 3 && std::string(argv[2]) == "prepare";
  if (!prepare && (argc != 4 || !kChanges.contains(argv[2]))) {
    std::fprintf(stderr, "usage: purchase_kill_child DIR prepare | DIR KIND N\n");
    return 2;
  }
  const ms::scenario::Vocabulary vocabulary = ms::scenario::StandardVocabulary();
  long long operations = 0;
  {
    ms::SessionOptions options;
    options.dataDirectory = argv[1];
    ms::GameSession game(std::move(options));
    ms::scenario::Context context(game, vocabulary);
    if (!Run(context, vocabulary, "start scene 1\nframes 2\n")) return 3;
    if (prepare) return Run(context, vocabulary, kPrepare) ? 0 : 3;
    if (!game.engine().prefs().Flush()) {
      std::printf("failed: the store could not be written before the change\n");
      return 3;
    }
    const long long killAt = std::atoll(argv[3]);
    ms::FileFaultInjector::Observe([&operations, killAt](ms::FileStep, const std::filesystem::path&) {
      if (++operations == killAt) std::raise(SIGKILL);
    });
    if (!Run(context, vocabulary, kChanges.at(argv[2]))) return 3;
    SettleTheStore();
    if (!Run(context, vocabulary, "frames 3\n")) return 3;
  }
  // The session's end (the store's last commit and its close) counts as part of the change.
  std::printf("operations %lld\n", operations);
  return 0;
}
