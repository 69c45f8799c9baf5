/*
 * Tips a dead enemy's body over by recomputing its rotation each frame from the death time and the
 * rotation saved on the first dead frame. When the enemy is alive again, that rotation is restored
 * once and then forgotten.
 */
#include "kits/EnemyFall.h"

#include <algorithm>

#include "kits/EnemyDamage.h"
#include "platform/core/Engine.h"

namespace ms {

void EnemyFall::Start() {
  if (!enemy) enemy = gameObject().GetComponent<EnemyDamage>();
}

void EnemyFall::Update() {
  const EnemyDamage* watched = enemy.get();
  if (!watched) return;
  Transform& body = transform();
  if (!watched->isDead()) {
    if (standing_) body.localRotation = *standing_;
    standing_.reset();
    progress_ = 0;
    return;
  }
  if (!standing_) standing_ = body.localRotation.get();
  if (progress_ >= 1) return;
  const double fallen = engine().time().gameTime() - watched->deathTime();
  // Squaring the progress speeds up the fall: halfway through, 90 degrees gives 22.5. A zero
  // duration lies down at once.
  progress_ = fallSeconds > 0 ? std::clamp(static_cast<float>(fallen / fallSeconds), 0.0f, 1.0f) : 1.0f;
  // Turning about the body's own right axis the other way round from a nod: its head goes back.
  body.localRotation = *standing_ * Quaternion::AngleAxis(-fallDegrees * progress_ * progress_, {1, 0, 0});
}

const FieldTable& EnemyFall::fields() const {
  static const FieldTable table = {
      MS_FIELD(EnemyFall, fallSeconds),
      MS_FIELD(EnemyFall, fallDegrees),
  };
  return table;
}

}  // namespace ms
