// The game played for the crash torture until it is killed: on the data directory DIR, each
// session boots, shops in the menu (rifle 2 and shotgun 2 in the weapon store when the gold is
// there, rifle 3 in the armory until it is owned, and a fresher package), opens the first classic
// mission not yet cleared from the level list, wins it, takes the gift rifle (saving the
// catalogue) and ends; the next session starts on the same directory. Once every mission is
// cleared the progress is erased in one frame and play begins again. Prints "session N" as each
// starts and "won N" after each win; a step that fails prints "failed: ..." and exits 3.

#include <cstdio>
#include <string>

#include "app/GameSession.h"
#include "app/scenario/Format.h"
#include "app/scenario/Parser.h"
#include "foundation/PrefKeys.h"

namespace {

constexpr int kLastClassicMission = 90;

// The weapon store refuses what is owned or too dear by itself; the armory charges again for a
// weapon it sold, so it is offered rifle 3 only while the player has none.
std::string Shopping(bool rifle3Owned) {
  return "call WeaponData.OnRifle2\ncall WeaponData.OnBuyWeapon\ncall WeaponData.OnYesPermission\n"
         "call WeaponData.OnShotGun2\ncall WeaponData.OnBuyWeapon\ncall WeaponData.OnYesPermission\n"
         "frames 3\n" +
         std::string(rifle3Owned ? "" : "call WeaponController.Rifle3Buy\n") +
         "call WeaponController.FresherPackage\nframes 2\n";
}

std::string Script(int mission, bool equipGift, bool rifle3Owned) {
  return "scenario \"one mission\"\n"
         "boot\n"
         "wait until scene 1 within 30\n" +
         Shopping(rifle3Owned) +
         "call MainMenuUI.OnPlay\n"
         "call MainMenuUI.OnMode1\n"
         "call LevelController.OpenClassicLevel " +
         std::to_string(mission) +
         "\n"
         "wait until scene 3 within 30\n"
         "frames 2\n"
         "kill enemies all\n"
         "wait until pref int level" +
         std::to_string(mission) +
         " == 1 within 12\n"  // mission 2 is won at the end of its helicopter cutscene
         "wait 5\n"
         "call GameplayControl.GiftGun\n"
         "call GameplayControl.EquipGiftGun " +
         (equipGift ? "1" : "0") + "\nframes 2\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: mission_torture_child DIR\n");
    return 2;
  }
  const ms::scenario::Vocabulary vocabulary = ms::scenario::StandardVocabulary();
  for (int session = 0;; ++session) {
    std::printf("session %d\n", session);
    std::fflush(stdout);
    ms::SessionOptions options;
    options.dataDirectory = argv[1];
    ms::GameSession game(std::move(options));
    ms::PrefStore& prefs = game.engine().prefs();
    int mission = 1;
    while (mission <= kLastClassicMission && prefs.GetInt(ms::prefkeys::Level(mission), 0) == 1) ++mission;
    if (mission > kLastClassicMission) {
      prefs.DeleteAll();
      prefs.CommitFrame();
      mission = 1;
    }
    const bool rifle3Owned = prefs.GetInt("rifle3", 0) == 1;
    const ms::scenario::Script file =
        ms::scenario::ParseText(Script(mission, session % 2 == 0, rifle3Owned), "torture.scenario");
    ms::scenario::Context context(game, vocabulary);
    for (const ms::scenario::Step& step : file.scenarios.at(0).steps) {
      try {
        vocabulary.Run(context, step);
        game.engine().ApplyPendingDestroys();
      } catch (const ms::scenario::Failure& failure) {
        std::printf("failed: %s: expected %s, found %s\n", step.text.c_str(), failure.expected.c_str(),
                    failure.found.c_str());
        return 3;
      } catch (const std::exception& e) {
        std::printf("failed: %s: %s\n", step.text.c_str(), e.what());
        return 3;
      }
    }
    std::printf("won %d\n", mission);
    std::fflush(stdout);
  }
}
