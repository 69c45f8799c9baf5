#pragma once
// The main menu's level list: one list per play mode, chapters of ten level buttons with arrows
// between them, lock overlays on levels whose predecessor is not cleared, and the start of a
// level, which hands the level number over through the store and loads the loading scene after
// a game-time wait.

#include <memory>
#include <vector>

#include "foundation/MissionModes.h"
#include "platform/core/Audio.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/PerEngine.h"
#include "platform/ui/Widgets.h"

namespace ms {

struct Material;

class LevelController final : public Component {
 public:
  static PerEngine<Ref<LevelController>> instance;

  // The rule of the lists: ten levels a chapter, and the last chapter each list can show.
  static constexpr int kLevelsPerChapter = 10;
  static constexpr int kLastClassicChapter = kClassicMissions / kLevelsPerChapter - 1;
  static constexpr int kLastTimeTrialChapter = kTimeTrialMissions / kLevelsPerChapter - 1;
  // Game seconds between a level button and the loading scene.
  static constexpr double kLoadWaitSeconds = 3;

  // --- Wired by the scene -------------------------------------------------------------------
  Ref<GameObject> ClassicLevels;
  Ref<GameObject> TimeTrialLevels;
  Ref<GameObject> LevelSelectionPanel;
  Ref<GameObject> loadingPanel;
  Ref<GameObject> leftButton;
  Ref<GameObject> rightButton;
  Ref<GameObject> TimeTrialLeftButton;
  Ref<GameObject> TimeTrialRightButton;
  Ref<GameObject> cam;  // its audio source plays clickSound
  std::shared_ptr<AudioClip> clickSound;
  std::vector<Ref<GameObject>> CLASSIC_CHAPTERS;
  std::vector<Ref<GameObject>> TIME_TRIAL_CHAPTERS;
  // Lock overlay i (from 0) sits on the button of level i + 2.
  std::vector<Ref<GameObject>> locks;
  std::vector<Ref<GameObject>> TimeTrialLocks;
  // Image k (from 0) belongs to level k + 1.
  std::vector<Ref<Image>> LevelsImages;
  std::vector<Ref<Image>> TimeTrialLevelsImages;
  std::shared_ptr<Material> BlinkMaterial;

  // --- State --------------------------------------------------------------------------------
  int levelNumber = 0;
  int TimeTrialLevelNumber = 0;
  int UnlockedLevelsAmount = 1;
  int UnlockedTimeTrialLevelsAmount = 1;
  int Current_Classic_Chapter_Index = 0;
  int Current_TimeTrial_Chapter_Index = 0;

  void Awake() override;
  void Start() override;

  // Refreshes the locks and shows the chapter that holds each mode's next level.
  void ShowCurrentChapter();
  // Reads the cleared flags, hides the locks of playable levels and marks each mode's next level.
  void UnlockLevelsLocks();
  void OnLeft();
  void OnRight();
  void OnLeftTimeTrial();
  void OnRightTimeTrial();
  // A level button: starts the level if the one before it is cleared.
  void OpenClassicLevel(int level);
  void OnTimeTrialLevel(int i);
  void LoadGameplay();
  void LoadGameplayTimeTrial();
  // Marks every level of both lists cleared (the rewarded store's offer).
  void UnlockAllLevels();
  // A locked level's overlay: the main menu offers to unlock all levels.
  void LevelLocked();
  // Leaves the list for the weapon store panel.
  void OnBackLevel();

  const HandlerTable& handlers() const override;
  const FieldTable& fields() const override;

 private:
  Sequence LoadSequence();
  void PlayClick();
  // Moves one list's visible chapter by `step`, clamped, then updates both lists' arrows.
  void MoveChapter(std::vector<Ref<GameObject>>& chapters, int& index, int step);
  void UpdateArrows();
};

}  // namespace ms
