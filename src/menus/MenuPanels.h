#pragma once
// MainMenuUI's ways between its panels: the play path (mode choice, then the level list), the
// shop path, the quit dialog, the rewarded-ad store's panel and the first start's session overlay.

namespace ms {

class MainMenuUI;

class MenuPanels {
 public:
  explicit MenuPanels(MainMenuUI& menu) : c_(menu) {}

  void OnPlay();
  void OnShop();
  void OnMode1();
  void OnMode2();
  void ShowLevelSelection();
  void OnProceedWeaponSelection();
  void OnBackGunshop();
  void OnBackModes();
  void OnBackLevels();
  void OnEXitGame();
  void OnYesQuit();
  void OnNoQuit();
  void On_In_App();
  void OnBackIAP_AD();
  void OnTapToContinueSession();
  void ShowMainPanels(bool shown);

 private:
  // Shows one mode's list and hides the other, after the panels of the mode choice.
  void OpenModeList(bool timeTrial);
  // LevelPanel with the level list on it.
  void ShowLevelList();

  MainMenuUI& c_;
};

}  // namespace ms
