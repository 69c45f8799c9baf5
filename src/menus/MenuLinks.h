#pragma once
// MainMenuUI's outbound links: the privacy policy, the developer's page, rating the game, and the
// tagged store pages of the maker's other games.

#include <string>

namespace ms {

class MainMenuUI;

class MenuLinks {
 public:
  explicit MenuLinks(MainMenuUI& menu) : c_(menu) {}

  void OnPriva();
  void OnMoreGames();
  void OnRateUs();
  void OnRateUsInGame();
  void OnCrossGameOne();
  void OnCrossGameTwo();
  void UTM(std::string CossPromoPackageName);

 private:
  MainMenuUI& c_;
};

}  // namespace ms
