#pragma once
// The store's key catalogue: every key the game reads or writes, in one place. Values are the
// stored names exactly; families are a stem followed by a decimal number with no separator.

#include <string>
#include <string_view>

namespace ms::prefkeys {

// Mode and mission hand-over.
inline constexpr std::string_view TimeMode = "TimeMode";
inline constexpr std::string_view LevelCount = "LevelCount";
inline constexpr std::string_view TimeTrialLevelCount = "TimeTrialLevelCount";
inline constexpr std::string_view Chapter = "Chapter";
// "level" + n: classic mission n cleared; "TimeTrialLevel" + n: time-trial mission n cleared.
inline std::string Level(int n) { return "level" + std::to_string(n); }
inline std::string TimeTrialLevel(int n) { return "TimeTrialLevel" + std::to_string(n); }

// Mission run-time counters.
inline constexpr std::string_view EnemyKilled = "EnemyKilled";
inline constexpr std::string_view TotalEnemies = "TotalEnemies";
inline constexpr std::string_view PlayerKill = "PlayerKill";
inline constexpr std::string_view Death = "death";
inline constexpr std::string_view Fail = "Fail";
inline constexpr std::string_view Time = "Time";
inline constexpr std::string_view OneShot = "oneshot";
inline constexpr std::string_view LevelNumber = "LevelNumber";

// Currency and inventory.
inline constexpr std::string_view Gold = "gold";
inline constexpr std::string_view Cash = "cash";
inline constexpr std::string_view Energy = "energy";
inline constexpr std::string_view EnergyTime = "energyTime";
inline constexpr std::string_view PrimaryWeapon = "PrimaryWeapon";
inline constexpr std::string_view SecondaryWeapon = "SecondaryWeapon";
inline constexpr std::string_view Rifle = "Rifle";
inline constexpr std::string_view Health = "health";
inline constexpr std::string_view Gernade = "gernade";
inline constexpr std::string_view WeaponStore = "WeaponStore";
inline constexpr std::string_view FirstXML = "FirstXML";
inline constexpr std::string_view Persistent = "persistent";
// The catalogue of a change on its way to Weapons.xml, stored before the file is written so that
// a stop half-way is finished on the next start (the file's own key; no component reads it).
inline constexpr std::string_view PendingWeaponsXml = "PendingWeaponsXml";

// Settings.
inline constexpr std::string_view Music = "Music";
inline constexpr std::string_view Sound = "Sound";
inline constexpr std::string_view Fire = "Fire";
inline constexpr std::string_view MouseSensitivity = "MouseSensitivity";
inline constexpr std::string_view GotOriginals = "GotOriginals";
inline constexpr std::string_view OriginalResolutionWidth = "OriginalResolutionWidth";
inline constexpr std::string_view OriginalResolutionHeight = "OriginalResolutionHeight";
inline constexpr std::string_view ScreenResolutionWidth = "ScreenResolutionWidth";
inline constexpr std::string_view ScreenResolutionHeight = "ScreenResolutionHeight";
inline constexpr std::string_view ScreenResolutionCounter = "ScreenResolutionCounter";

// Flow markers.
// "NewUpdate" + the version code's text: this version has run (version 1.2 gives NewUpdate12).
inline std::string NewUpdate(std::string_view versionCodeText) { return "NewUpdate" + std::string(versionCodeText); }
inline constexpr std::string_view StartReward = "startReward";
inline constexpr std::string_view GameStart = "GameStart";
inline constexpr std::string_view Oncer = "oncer";
inline constexpr std::string_view SessionStart = "SessionStart";
inline constexpr std::string_view Tutorial = "Tutorial";
inline constexpr std::string_view TutorialPlay = "TutorialPlay";
inline constexpr std::string_view QuoteIndex = "QuoteIndex";

// Advertising and rewards.
inline constexpr std::string_view AdsUnlock = "ADSUNLOCK";
inline constexpr std::string_view StaticAllow = "StaticAllow";
inline constexpr std::string_view VideoAllow = "VideoAllow";

}  // namespace ms::prefkeys

namespace ms {

// Key names that components hold in static fields, under those fields' own names; the components
// that own them take their initial values from here.
struct PrefKeyFields {
  static constexpr std::string_view _QUOTE_INDEX_PP = prefkeys::QuoteIndex;
  // The field names say "TimeWatched" for the three gold counters while the keys say "TimesWatched".
  static constexpr std::string_view Gold1TimeWatched = "Gold1TimesWatched";
  static constexpr std::string_view Gold2TimeWatched = "Gold2TimesWatched";
  static constexpr std::string_view Gold3TimeWatched = "Gold3TimesWatched";
  static constexpr std::string_view UnlockAllLevelsTimesWatched = "UnlockAllLevelsTimesWatched";
  static constexpr std::string_view UnlockAllGunsTimesWatched = "UnlockAllGunsTimesWatched";
  static constexpr std::string_view UnlockAllGameTimesWatched = "UnlockAllGameTimesWatched";
};

}  // namespace ms
