// Clicks on the full-screen ad card: its close button ends the ad early, the rest of the card
// keeps the click from the game, and with no card up the click is the game's.
#include "app/AdCards.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/SimulatedAdNetwork.h"

namespace ms {
namespace {

class AdCardsTest : public ::testing::Test {
 protected:
  AdCardsTest() {
    engine_ = std::make_unique<Engine>(WithHeadlessHost());
    engine().screen().SetResolution(1280, 720);
    SimulatedAdSettings settings;
    settings.latencySeconds = 0;
    settings.showSeconds = 5;
    network().SetSettings(settings);
    ad_ = network().CreateRewardedAd("unit-r");
    ad_->OnUserEarnedReward.Subscribe([this](const Reward&) { ++earned_; });
    ad_->OnAdClosed.Subscribe([this] { ++closed_; });
    ad_->LoadAd(AdRequest{});
    engine().Step();
  }
  Engine& engine() { return *engine_; }
  SimulatedAdNetwork& network() { return static_cast<SimulatedAdNetwork&>(engine_->ads()); }
  Vector2 CloseButton() { return AdCardCloseButton(1280, 720).center(); }

  std::unique_ptr<Engine> engine_;
  std::shared_ptr<RewardedAd> ad_;
  int earned_ = 0;
  int closed_ = 0;
};

TEST_F(AdCardsTest, WithNoCardUpEveryClickIsTheGames) {
  EXPECT_FALSE(ClickAdCard(engine(), CloseButton()));
  EXPECT_FALSE(ClickAdCard(engine(), {640, 360}));
}

TEST_F(AdCardsTest, TheCloseButtonEndsARewardedAdEarlyWithoutItsReward) {
  ad_->Show();
  engine().RunSeconds(1);
  // Off the button the card swallows the click and the ad plays on.
  EXPECT_TRUE(ClickAdCard(engine(), {640, 360}));
  EXPECT_TRUE(ClickAdCard(engine(), {CloseButton().x, 360}));
  engine().Step();
  EXPECT_TRUE(network().fullScreenAdShowing());
  EXPECT_EQ(closed_, 0);

  EXPECT_TRUE(ClickAdCard(engine(), CloseButton()));
  engine().Step();
  EXPECT_FALSE(network().fullScreenAdShowing());
  EXPECT_EQ(closed_, 1);
  engine().RunSeconds(6);
  EXPECT_EQ(earned_, 0);
  EXPECT_EQ(closed_, 1);
}

TEST_F(AdCardsTest, ARewardedAdWatchedToTheEndPays) {
  ad_->Show();
  engine().RunSeconds(5);
  EXPECT_EQ(earned_, 1);
  EXPECT_EQ(closed_, 1);
  EXPECT_FALSE(ClickAdCard(engine(), CloseButton()));
}

TEST_F(AdCardsTest, TheCloseButtonSitsInTheTopRightCornerAtEverySize) {
  for (const auto& [width, height] : {std::pair{1280.0f, 720.0f}, std::pair{320.0f, 240.0f}, std::pair{3840.0f, 2160.0f}}) {
    const UiRect button = AdCardCloseButton(width, height);
    EXPECT_GT(button.xMin, width * 0.75f) << width;
    EXPECT_GT(button.yMin, height * 0.75f) << width;
    EXPECT_LE(button.xMax, width) << width;
    EXPECT_LE(button.yMax, height) << width;
    EXPECT_GE(button.xMax - button.xMin, 40) << width << ": too small to hit";
  }
}

}  // namespace
}  // namespace ms
