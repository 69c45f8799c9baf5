#pragma once
// A dead enemy's body tipping over: from the moment of death it turns about its feet (the
// object's origin) onto its back, away from where it faced, over `fallSeconds` of game time and
// speeding up as a falling body does, then lies there. An enemy brought back to life stands up
// again as it stood. A body swapped for a corpse is hidden and does not fall.

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace ms {

class EnemyDamage;

class EnemyFall final : public Component {
 public:
  Ref<EnemyDamage> enemy;   // the enemy whose death starts the fall; this object's when unset
  float fallSeconds = 0.5f;
  float fallDegrees = 90;   // how far it tips: flat on the ground

  void Start() override;
  void Update() override;
  const FieldTable& fields() const override;

  // How far through the fall the body is, 0 standing to 1 lying.
  float progress() const { return progress_; }

 private:
  std::optional<Quaternion> standing_;  // the rotation it had when it died
  float progress_ = 0;
};

}  // namespace ms
