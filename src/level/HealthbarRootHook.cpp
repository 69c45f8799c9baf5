/*
 * Fills the health-bar kit's root-created slot with a function that stores the new root in the
 * mission controller, if one exists.
 */
#include "level/HealthbarRootHook.h"

#include "kits/HealthBar.h"
#include "mission/GameplayControl.h"

namespace ms {

void HealthbarRootHook::Install(Engine& engine) { HealthBar::hooks(engine).onRootCreatedHook = OnRootCreated; }

void HealthbarRootHook::OnRootCreated(GameObject& root) {
  if (GameplayControl* controller = GameplayControl::instance.get()) controller->HealthbarRoot = &root;
}

}  // namespace ms
