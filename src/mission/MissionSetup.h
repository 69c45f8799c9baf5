#pragma once
// How GameplayControl starts its mission: the stored mode and number, the scene's tables checked,
// the kill counters reset, the environment preset, the objective text and the sound set, the
// camera found, and the mission armed with its enemy total one frame later.

#include "platform/core/Sequence.h"

namespace ms {

class GameplayControl;

class MissionSetup {
 public:
  explicit MissionSetup(GameplayControl& control) : c_(control) {}

  // The work of GameplayControl's set-up handlers, each named for what it does
  // (GameplayControl.cpp pairs them).
  void Start();
  void HandOver();
  void ApplyEnvironment();
  void ShowObjective();
  void ApplySound();
  void ClearWithSkybox();
  void ApplyDebugLevel();
  // Gives the mission its enemy total and shows its player set-up; the enemies follow at the end
  // of the frame (waitLevelStart).
  void ArmMission();
  Sequence waitCamera();
  Sequence EnableExtraCanvases();
  Sequence waitLevelStart();

  // The mission is not in this scene's tables, and the menu is loading.
  bool unhosted() const { return unhosted_; }

 private:
  // The screens and objects that wait for the set-up.
  void HideUntilSetUp();
  // The tutorial marker, and the mode and mission number the menu stored.
  void ReadMission();
  // The scene's tables have an entry for the current mission.
  bool HostsMission() const;
  void LeaveForUnhostedMission();
  void ReportStart();
  void ReportCutSceneEnd();

  GameplayControl& c_;
  bool unhosted_ = false;
};

}  // namespace ms
