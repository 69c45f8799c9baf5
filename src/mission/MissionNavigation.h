#pragma once
// GameplayControl's ways through and out of a mission, driven by the player: pause and resume, the
// app's focus, leaving for the menu, restarting, the next mission and skipping a lost one, each
// way out started once and covered by an ad break on a fixed real-time schedule.

#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"

namespace ms {

class GameplayControl;

class MissionNavigation {
 public:
  explicit MissionNavigation(GameplayControl& control) : c_(control) {}

  // The work of GameplayControl's pause and navigation handlers, each named for what it does
  // (GameplayControl.cpp pairs them).
  void OnApplicationFocus(bool hasFocus);
  void Pause();
  void Resume();
  void ResumeQuietly();
  void FreezeBehindPause();
  void OfferHome();
  void LeaveForHome();
  void OfferRestart();
  void LeaveForRestart();
  void BeginNext();
  void LeaveForNext();
  void AskToSkip();
  void PaySkip();
  void LeaveSkipped();
  void HideMiniMaps();
  Sequence LeaveMission();
  Sequence RestartMission();

 private:
  // The first steps of both ways out of the pause screen: the game runs again with its HUD.
  void LeavePause();
  // Hides the screens of the mission on the way out (the tap-to-continue steps).
  void HideScreensForLeaving();
  void ReportNavigation(std::string_view baseName);
  // True, with a log line, once a way out has started: the overlays of Home and Restart stay shut.
  bool IgnoredWayOut(std::string_view way);
  // Starts the one way out of the mission (Home, Restart, Next, skip); false, with a log line,
  // once another has started, so a late tap or reward cannot load a second scene or pay twice.
  bool BeginWayOut(std::string_view way);
  // Home and Restart: hides the win, lose and pause screens and shows the way's tap-to-continue
  // overlay; false, with nothing shown, once another way out has started.
  bool OfferTapToContinue(std::string_view way, const Ref<GameObject>& overlay);
  // Stores the following mission number and decides where leaving goes (Next and skip).
  void AdvanceMission();

  GameplayControl& c_;
  std::string wayOut_;  // the way out of the mission that has started, if any
};

}  // namespace ms
