/*
 * Lets a scenario kill or hurt enemies and the player through the damage calls of the shooter kit,
 * and compare hit points. Targets are looked up afresh in the scene on each step, and only shown,
 * living ones are hit. After the damage each step applies the engine's pending destroys, so the
 * next line of the scenario sees the scene without the objects queued for removal.
 */
#include "app/scenario/MissionSteps.h"

#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/scenario/Objects.h"
#include "app/scenario/Values.h"
#include "app/scenario/Vocabulary.h"
#include "kits/EnemyDamage.h"
#include "kits/FPSPlayer.h"
#include "platform/core/Engine.h"

namespace ms::scenario {

namespace {

// The enemies a player could shoot now: shown and not yet dead, in the scene's order.
std::vector<EnemyDamage*> LiveEnemies(const Engine& engine) {
  std::vector<EnemyDamage*> live;
  for (EnemyDamage* enemy : engine.FindObjectsOfType<EnemyDamage>())
    if (enemy->isActiveAndEnabled() && !enemy->isDead()) live.push_back(enemy);
  return live;
}

// Returns the first player that is shown and alive, and throws if there is none, so the caller
// always gets a usable reference.
FPSPlayer& LivePlayer(const Engine& engine) {
  for (FPSPlayer* player : engine.FindObjectsOfType<FPSPlayer>())
    if (player->isActiveAndEnabled() && !player->isDead()) return *player;
  throw Failure({}, "no live player in the scene (none shown, or already dead)");
}

// A shot from the player, as the kit's weapons deal it.
void Shoot(EnemyDamage& enemy, float damage, const FPSPlayer* player) {
  // The player may be null. The shot then has no attacker and starts at the default Vector3, and
  // the direction is worked out from there.
  Transform* attacker = player ? &player->gameObject().transform() : nullptr;
  const Vector3 from = attacker ? attacker->position() : Vector3{};
  const Vector3 direction = (enemy.transform().position() - from).Normalized();
  enemy.ApplyDamage(damage, direction, from, attacker, true, false, nullptr, 0);
}

// `N`, or every live enemy for `all`.
std::optional<std::int32_t> ReadEnemyCount(Arguments& words) {
  // Peek leaves the word in place, so a number is still there for Count; AtEnd comes first because
  // there may be no word to peek at.
  if (!words.AtEnd() && words.Peek() == "all") {
    // Takes the word `all` off the line; left there, it would still be waiting when the parser
    // closes the argument list.
    words.Word("N");
    return std::nullopt;
  }
  return words.Count("N");
}

void KillEnemies(Context& context, const std::optional<std::int32_t>& count) {
  Engine& engine = context.engine();
  std::vector<EnemyDamage*> live = LiveEnemies(engine);
  const std::size_t wanted = count ? static_cast<std::size_t>(*count) : live.size();
  // Checked before the first shot, so asking for 3 with 2 alive fails without hurting either. With
  // `all` the two numbers are equal and this cannot fail, even when no enemy is left.
  if (wanted > live.size())
    throw Failure({}, std::to_string(live.size()) + " live enemies in the scene");
  const FPSPlayer* player = nullptr;
  // Keeps the last player found, shown or not and dead or alive, and stays null when the scene has
  // none. Unlike LivePlayer this does not fail, so enemies can be killed without a player.
  for (FPSPlayer* p : engine.FindObjectsOfType<FPSPlayer>()) player = p;
  // Each shot deals exactly the hit points that enemy has left: one with 40 takes 40.
  for (std::size_t i = 0; i < wanted; ++i) Shoot(*live[i], live[i]->hitPoints, player);
  engine.ApplyPendingDestroys();
}

void KillPlayer(Context& context) {
  FPSPlayer& player = LivePlayer(context.engine());
  player.ApplyDamage(player.hitPoints);
  context.engine().ApplyPendingDestroys();
}

void DamagePlayer(Context& context, double damage) {
  LivePlayer(context.engine()).ApplyDamage(static_cast<float>(damage));
  context.engine().ApplyPendingDestroys();
}

// The hit points of an enemy, or of the player, through the shooter kit.
ConditionOutcome HitPoints(const Context& context, const ObjectNumberTest& query) {
  GameObject& object = FindObject(context.engine(), query.name);
  float hp = 0;
  // Enemy is tried before player, so an object with both components reports the enemy's hit
  // points.
  if (const EnemyDamage* enemy = object.GetComponent<EnemyDamage>()) hp = enemy->hitPoints;
  else if (const FPSPlayer* player = object.GetComponent<FPSPlayer>()) hp = player->hitPoints;
  else ThrowMissingComponent(object, "EnemyDamage or FPSPlayer");
  return {query.test.Holds(hp), fmt::format("{} has {} hit points", object.path(), hp)};
}

}  // namespace

void AddMissionSteps(Vocabulary& vocabulary) {
  vocabulary.AddCondition("hp", "hp NAME OP V", ReadObjectNumberTest, HitPoints);
  vocabulary.AddStep("kill enemies", "kill enemies N|all", ReadEnemyCount, KillEnemies);
  vocabulary.AddStep("kill player", KillPlayer);
  vocabulary.AddStep(
      "damage player", "damage player N", [](Arguments& w) { return w.NonNegative("N"); }, DamagePlayer);
}

}  // namespace ms::scenario
