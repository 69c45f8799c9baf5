#pragma once
// The bot that plays the whole game as a person would, tapping only what a player can reach: the
// main menu with its errands (the weapon store when a better gun is affordable, a store ad or the
// free coins' ad now and then, the settings), the mode choice and the level list, then the mission
// (fought by the mission bot), the win screen with its double reward now and then, the lose
// screen's restart or skip by rewarded ad, the tap-to-continue overlays, and along the way a pause
// or the app losing focus. It waits out every ad cover and full-screen ad, and reacts a moment after
// a screen comes up, never in the same frame.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/AutoplayOptions.h"
#include "app/autoplay/MenuErrand.h"
#include "app/autoplay/MissionBot.h"
#include "app/autoplay/MissionResult.h"

namespace ms {

class Engine;
class GoldLedger;
class RandomStream;
class SimulatedAdNetwork;

class AutoplayBot {
 public:
  // Every gold change of its taps goes to `ledger`.
  AutoplayBot(Engine& engine, RandomStream& random, const AutoplayOptions& options, GoldLedger& ledger);

  // Looks at the screen and acts for the coming frame.
  void BeforeFrame();
  // Takes note of what the frame showed (a mission's outcome).
  void AfterFrame();

  // The outcomes not yet handed out, oldest first.
  std::vector<MissionResult> TakeResults();
  int missionsFinished() const { return finished_; }
  // True once the bot has played what it was asked to, or has no mission left to play.
  bool done() const { return done_; }
  // Why the bot cannot go on ("nothing to tap in scene 1 for 120 s: ..."), once it is stuck.
  const std::optional<std::string>& stuck() const { return stuck_; }
  // The mission being played or chosen, for reports: "classic 4".
  std::string currentMission() const;

 private:
  enum class Outcome { None, Won, Lost, Skipping };
  struct Mission {
    Mode mode = Mode::Classic;
    int number = 0;
    bool deliberate = false;    // the fail rate chose to lose this attempt
    bool throwing = false;      // this attempt is lost on purpose (chosen, or out of ammunition)
    bool armed = false;         // its enemies are out and known to the fighter
    double pauseAt = -1;        // game seconds into the attempt; < 0: no pause
    double focusLossAt = -1;    // the same for the app going to the background
    double startGameTime = 0;
    double outcomeGameTime = 0;
    Outcome outcome = Outcome::None;
    int kills = 0;              // at the outcome
    int losses = 0;             // of this mission, in a row
    bool wantsDouble = false;   // takes the double reward on the win screen
    int stars = 5;              // given when the rate-us popup asks
    bool wantsSkip = false;     // skips the lost mission by rewarded ad rather than restarting
    bool leavesForMenu = false; // goes home after the win instead of on to the next mission
    bool resultShown = false;   // its line is out; the bot is on its way out of the mission
    double skipTappedAt = 0;    // real time of the skip tap
  };

  void OnSceneLoaded(int index);
  void ActInMenu();
  void PlanErrands();
  // Takes the next tap of the current errand; false when there is none left.
  bool RunErrand();
  void ActInMission();
  void ActOnOutcome();
  void StartAttempt();
  void SetOutcome(Outcome outcome);
  // The gold now buys a better gun than the one equipped: worth a trip to the weapon store.
  bool CanAffordUpgrade() const;
  void Finish(const char* result);
  // Taps the named button if a player could; true when it was tapped.
  bool Tap(const std::string& name);
  // Nothing to tap yet: look again shortly.
  void Glance();
  bool CanTapNow() const;
  // An ad cover, a loading panel or a full-screen ad is in front of everything.
  bool ScreenCovered() const;
  void WatchAds();
  // The next mission of `mode` not yet cleared, or 0 when the campaign is through.
  int NextMission(Mode mode) const;
  // The mode for this visit to the menu; nullopt when there is nothing left to play.
  std::optional<Mode> ChooseMode();
  void NoteProgress();
  void NoteStuck();

  Engine& engine_;
  RandomStream& random_;
  AutoplayOptions options_;
  GoldLedger& ledger_;
  MissionBot fighter_;
  SimulatedAdNetwork* ads_ = nullptr;
  std::size_t adsSeen_ = 0;       // ad records already looked at
  int fullScreenAds_ = 0;         // shown and not yet closed
  std::optional<Mission> mission_;
  std::optional<Mode> menuMode_;  // the mode chosen on this visit to the menu
  std::vector<MenuErrand> errands_;  // this visit's errands before the mission, in order
  double stepSince_ = 0;          // real time since which the errand's next tap is awaited
  bool backingOut_ = false;       // closing the panels of an errand given up
  double nextTapAt_ = 0;          // real time: the bot reacts a moment after a screen appears
  double lastProgressAt_ = 0;     // real time of the last tap, kill or scene change
  double focusBackAt_ = -1;       // real time at which the app comes back to the foreground
  double resumeAt_ = -1;          // real time at which a pause ends
  int lastKills_ = 0;
  int finished_ = 0;
  bool done_ = false;
  std::optional<std::string> stuck_;
  std::vector<MissionResult> results_;
};

}  // namespace ms
