/*
 * Turns running totals into per-mission differences. The tracker's constructor takes a first
 * snapshot of gold, gold flows, owned weapons, ads and real time. Row subtracts that snapshot from
 * the present totals, then makes the present totals the new snapshot, and Json lays the finished
 * row out for printing. Call Row once per mission and in order: a repeated call would measure only
 * from the call before it.
 */
#include "app/autoplay/MissionRow.h"

#include "economy/WeaponCatalogFile.h"
#include "economy/WeaponCatalogXml.h"
#include "foundation/PrefKeys.h"
#include "foundation/Progress.h"
#include "platform/core/Engine.h"
#include "platform/headless/SimulatedAdNetwork.h"

namespace ms {

std::map<std::string, int> AdsShownByKind(Engine& engine) {
  // Only the simulated network can be counted; with another one the map is empty, and so are the
  // ads of the row.
  const auto* ads = dynamic_cast<const SimulatedAdNetwork*>(&engine.ads());
  if (!ads) return {};
  return {{"interstitial", ads->ShownCount(AdFormat::Interstitial)},
          {"rewarded", ads->ShownCount(AdFormat::Rewarded)},
          {"appopen", ads->ShownCount(AdFormat::AppOpen)},
          {"banner", ads->ShownCount(AdFormat::Banner)}};
}

int WeaponsOwned(Engine& engine) {
  const std::string text = WeaponCatalogFile::PeekBytes(engine);
  if (text.empty()) return 0;
  try {
    const WeaponAbstract catalogue = WeaponCatalogXml::Read(text, "Weapons.xml");
    int owned = 0;
    for (const auto* list : {&catalogue.weapons.rifleWeapons, &catalogue.weapons.shotWeapons})
      for (const Weapons& weapon : *list) owned += weapon.buy ? 1 : 0;
    return owned;
  } catch (const WeaponCatalogError&) {
    return 0;  // the invariants report a damaged catalogue
  }
}

nlohmann::json MissionRow::Json() const {
  return {
      {"mode", ModeName(result.mode)},
      {"mission", result.number},
      {"result", result.result},
      {"deliberate", result.deliberate},
      {"kills", result.kills},
      {"gameSeconds", result.gameSeconds},
      {"goldBefore", goldBefore},
      {"goldAfter", result.goldAfter},
      {"goldSpent", goldSpent},
      {"purchases", purchases},
      {"realSeconds", realSeconds},
      {"ads", ads},
      {"income", gold.income},
      {"spending", gold.spending},
  };
}

MissionRowTracker::MissionRowTracker(Engine& engine, const GoldLedger& ledger)
    : engine_(engine),
      ledger_(ledger),
      flows_(ledger.totals()),
      gold_(Progress(engine.prefs()).Gold()),
      realTime_(engine.time().realTime()),
      weapons_(WeaponsOwned(engine)),
      ads_(AdsShownByKind(engine)) {}

MissionRow MissionRowTracker::Row(const MissionResult& result, long long goldSpentSoFar) {
  MissionRow row;
  row.result = result;
  row.goldBefore = gold_;
  // The caller passes a running total, not this mission's share: 700 after an earlier 500 gives
  // 200. The snapshot starts at zero, so the first row takes the whole total.
  row.goldSpent = goldSpentSoFar - goldSpent_;
  row.realSeconds = engine_.time().realTime() - realTime_;
  realTime_ = engine_.time().realTime();
  const int weapons = WeaponsOwned(engine_);
  row.purchases = weapons - weapons_;
  std::map<std::string, int> ads = AdsShownByKind(engine_);
  for (const auto& [kind, count] : ads) row.ads[kind] = count - ads_[kind];
  row.gold = FlowsSince(ledger_.totals(), flows_);
  flows_ = ledger_.totals();
  // The next row starts from the gold this result reports, not from a new read of the prefs, so
  // its goldBefore equals this row's goldAfter.
  gold_ = result.goldAfter;
  goldSpent_ = goldSpentSoFar;
  weapons_ = weapons;
  ads_ = std::move(ads);
  return row;
}

}  // namespace ms
