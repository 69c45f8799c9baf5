#pragma once
// The rewarded-ad store of the main menu: six offers, each paid out after a number of watched
// ads counted in the store. Three gold packs start over once claimed; unlocking all levels, all
// weapons or the full game is claimed once and its offer then goes away. A popup says after every
// counted ad how many are left or what was received.

#include <string>

#include "ads/RewardOption.h"
#include "economy/EconomyTable.h"
#include "foundation/PrefKeys.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/PerEngine.h"
#include "platform/ui/Widgets.h"

namespace ms {

class WeaponData;

class StoreRewardedController final : public Component {
 public:
  static PerEngine<Ref<StoreRewardedController>> instance;
  // The counter keys of the six offers.
  static inline const std::string Gold1TimeWatched{PrefKeyFields::Gold1TimeWatched};
  static inline const std::string Gold2TimeWatched{PrefKeyFields::Gold2TimeWatched};
  static inline const std::string Gold3TimeWatched{PrefKeyFields::Gold3TimeWatched};
  static inline const std::string UnlockAllLevelsTimesWatched{PrefKeyFields::UnlockAllLevelsTimesWatched};
  static inline const std::string UnlockAllGunsTimesWatched{PrefKeyFields::UnlockAllGunsTimesWatched};
  static inline const std::string UnlockAllGameTimesWatched{PrefKeyFields::UnlockAllGameTimesWatched};

  // The levels the store writes cleared itself; the level list's own unlock opens the rest.
  static constexpr int kLevelsWritten = 59;

  // --- Wired by the scene -------------------------------------------------------------------
  Ref<GameObject> RewardedPopup;
  Ref<Text> RewardedPopupText;
  Ref<Text> RewardedPopupButtonText;
  Ref<WeaponData> weapondate;
  Ref<Text> Gold1TimesWatchedText;
  Ref<Text> Gold2TimesWatchedText;
  Ref<Text> Gold3TimesWatchedText;
  Ref<Text> UnlockAllLevelsText;
  Ref<Text> UnlockAllGunsText;
  Ref<Text> UnlockAllGameText;
  Ref<Button> UnlockAllLevelsButton;
  Ref<Button> UnlockAllGunsButton;
  Ref<Button> UnlockAllGameButton;
  Ref<Button> UnlockAllLevelsButtonOffer;
  Ref<Button> UnlockAllGunsButtonOffer;
  Ref<Button> UnlockAllGameButtonOffer;

  // Becomes `instance` and registers the six grants with the reward router.
  void Awake() override;
  void Start() override;

  // --- Offer buttons: each asks for a rewarded ad for its offer ------------------------------
  void Gold1();
  void Gold2();
  void Gold3();
  void UnlockAllLevels();
  void UnlockAllGuns();
  void UnlockAllGame();
  void ShowCustomRewarded();

  // --- Grants: one watched ad counted for the offer, paid out when due ----------------------
  void _Gold1();
  void _Gold2();
  void _Gold3();
  void _UnlockAllLevels();
  void _UnlockAllGuns();
  void _UnlockAllGame();

  void SetTextTimesWatched();
  void SetButtons();
  // Shows an interstitial and counts one watched ad for the pending offer without a rewarded ad.
  void ShowIntersetital_GiveReward_LoadRewarded();

  const HandlerTable& handlers() const override;

 private:
  struct GoldOffer;
  struct UnlockOffer;
  void RequestOffer(RewardOption option);
  void CountGold(const GoldOffer& offer);
  void CountUnlock(const UnlockOffer& offer);
  // The three unlock rewards, in the order the store has always made its calls; false when the
  // weapons could not be saved and the weapon store undid them.
  bool GrantAllLevels();
  bool GrantAllWeapons();
  bool GrantFullGame();
  bool WeaponsSaved();
  void ShowPopup(const std::string& message, const char* buttonLabel);
  const EconomyTable& Economy() const;
  // Counts one watched ad for a store option (3 to 8); false for any other option.
  bool CountOption(int option);
};

}  // namespace ms
