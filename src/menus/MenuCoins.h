#pragma once
// MainMenuUI's gold: the gifts other screens give through it, the free coins of a rewarded ad,
// and the coin labels it keeps up to date.

namespace ms {

class MainMenuUI;

class MenuCoins {
 public:
  explicit MenuCoins(MainMenuUI& menu) : c_(menu) {}

  void GiveCoins(int amount);
  void _Get2000Coins();
  void RefreshCoinsText();
  void Get2000Coins();

 private:
  MainMenuUI& c_;
};

}  // namespace ms
