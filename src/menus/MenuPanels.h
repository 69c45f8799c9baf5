#pragma once
// MainMenuUI's ways between its panels: the play path (mode choice, then the level list), the
// shop path, the quit dialog, the rewarded-ad store's panel and the first start's session overlay.

namespace ms {

class MainMenuUI;

class MenuPanels {
 public:
  explicit MenuPanels(MainMenuUI& menu) : c_(menu) {}

  // The work of MainMenuUI's panel handlers, each named for what it does
  // (MainMenuUI.cpp pairs them).
  void OpenModesToPlay();
  void OpenShop();
  void ChooseClassic();
  void ChooseTimeTrial();
  void OpenLevelSelection();
  void LeaveShopForward();
  void LeaveShopBack();
  void BackFromModes();
  void BackFromLevels();
  void AskToQuit();
  void Quit();
  void StayInGame();
  void OpenRewardedStore();
  void CloseRewardedStore();
  void EnterFromSession();
  void ShowMainPanels(bool shown);

 private:
  // Shows one mode's list and hides the other, after the panels of the mode choice.
  void OpenModeList(bool timeTrial);
  // LevelPanel with the level list on it.
  void ShowLevelList();

  MainMenuUI& c_;
};

}  // namespace ms
