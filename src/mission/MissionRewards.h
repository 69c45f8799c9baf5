#pragma once
// What GameplayControl's win screen pays and offers: the mission's gold and its unlock, the
// double reward through a rewarded ad, the gift gun, and the rate-us panel.

namespace ms {

class GameplayControl;

class MissionRewards {
 public:
  explicit MissionRewards(GameplayControl& control) : c_(control) {}

  // The work of GameplayControl's reward handlers, each named for what it does
  // (GameplayControl.cpp pairs them).
  void PayAndUnlockNext();
  void ShowTotalGold();
  void AskForDoubleReward();
  void PayDoubleReward();
  void GiveGiftRifle();
  void AnswerGiftRifle(int can);
  void Rate(int stars);

 private:
  GameplayControl& c_;
};

}  // namespace ms
