#include "app/scenario/MissionSteps.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/scenario/Actions.h"
#include "app/scenario/Objects.h"
#include "app/scenario/Values.h"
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

FPSPlayer& LivePlayer(const Engine& engine, const Step& step) {
  for (FPSPlayer* player : engine.FindObjectsOfType<FPSPlayer>())
    if (player->isActiveAndEnabled() && !player->isDead()) return *player;
  throw Failure(step.text, "no live player in the scene (none shown, or already dead)");
}

// A shot from the player, as the kit's weapons deal it.
void Shoot(EnemyDamage& enemy, float damage, const FPSPlayer* player) {
  Transform* attacker = player ? &player->gameObject().transform() : nullptr;
  const Vector3 from = attacker ? attacker->position() : Vector3{};
  const Vector3 direction = (enemy.transform().position() - from).Normalized();
  enemy.ApplyDamage(damage, direction, from, attacker, true, false, nullptr, 0);
}

void KillEnemies(Context& context, const Step& step) {
  Engine& engine = context.engine();
  std::vector<EnemyDamage*> live = LiveEnemies(engine);
  const bool all = step.args[0] == "all";
  const std::size_t wanted = all ? live.size() : static_cast<std::size_t>(step.IntArg(0));
  if (wanted > live.size())
    throw Failure(step.text, std::to_string(live.size()) + " live enemies in the scene");
  const FPSPlayer* player = nullptr;
  for (FPSPlayer* p : engine.FindObjectsOfType<FPSPlayer>()) player = p;
  for (std::size_t i = 0; i < wanted; ++i) Shoot(*live[i], live[i]->hitPoints, player);
  engine.ApplyPendingDestroys();
}

void KillPlayer(Context& context, const Step& step) {
  FPSPlayer& player = LivePlayer(context.engine(), step);
  player.ApplyDamage(player.hitPoints);
  context.engine().ApplyPendingDestroys();
}

void DamagePlayer(Context& context, const Step& step) {
  LivePlayer(context.engine(), step).ApplyDamage(static_cast<float>(step.NumberArg(0)));
  context.engine().ApplyPendingDestroys();
}

// The hit points of an enemy, or of the player, through the shooter kit.
ConditionOutcome HitPoints(const Context& context, const Condition& condition) {
  GameObject& object = FindObject(context.engine(), condition.args[0]);
  float hp = 0;
  if (const EnemyDamage* enemy = object.GetComponent<EnemyDamage>()) hp = enemy->hitPoints;
  else if (const FPSPlayer* player = object.GetComponent<FPSPlayer>()) hp = player->hitPoints;
  else ThrowMissingComponent(object, "EnemyDamage or FPSPlayer");
  return {CompareNumbers(hp, ParseCompareOp(condition.args[1]).value(), condition.NumberArg(2)),
          fmt::format("{} has {} hit points", object.path(), hp)};
}

}  // namespace

void AddMissionSteps(Actions& actions) {
  actions.AddCondition("hp", HitPoints);
  actions.AddStep("kill enemies", KillEnemies);
  actions.AddStep("kill player", KillPlayer);
  actions.AddStep("damage player", DamagePlayer);
}

}  // namespace ms::scenario
