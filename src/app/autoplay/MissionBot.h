#pragma once
// The bot's hands in a mission: the look pad, the move stick and the fire button of the shooter
// kit's touch controls. It turns toward the nearest enemy it can see and fires while the
// crosshair is on it; with no enemy in sight it walks toward the nearest one. Throwing
// a mission, it walks into the enemies' range and stands still under their fire.

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace ms {

class Engine;
class EnemyDamage;
class GameObject;
class RandomStream;

class MissionBot {
 public:
  MissionBot(Engine& engine, RandomStream& random) : engine_(engine), random_(random) {}

  // A new attempt: the enemies of this mission are the living ones under `enemyGroup`.
  void Begin(const GameObject* enemyGroup);
  // Sets the controls for the coming frame.
  void Act(bool throwing);
  // Lets go of every control (the mission is over, or paused).
  void Release();
  // The gun in hand has no bullet left, in the magazine or spare: no fight can be won with it.
  static bool OutOfAmmo();

 private:
  struct Target {
    Ref<EnemyDamage> enemy;
    bool inSight = false;
  };

  Target ChooseTarget(const GameObject& camera) const;
  static Vector3 AimPoint(const EnemyDamage& enemy);
  // Sets the look axes that turn the view toward `point`, no faster than a thumb flicks.
  void TurnToward(const GameObject& camera, Vector3 point);
  // Sets the look axes toward this heading and pitch (degrees).
  void Turn(const GameObject& camera, float yaw, float pitch);
  void Throw(const GameObject& camera, const GameObject& player, const EnemyDamage& enemy);
  void Fight();

  Engine& engine_;
  RandomStream& random_;
  std::vector<Ref<EnemyDamage>> enemies_;
  Target target_;
  int framesToNextLook_ = 0;
  int strafeFrames_ = 0;
  float strafe_ = 0;
};

}  // namespace ms
