/*
 * Compares the stored code with list positions counted from 1, so 0 or a code past the list hides
 * every object.
 */
#include "economy/WeaponSelection.h"

#include "foundation/PrefKeys.h"
#include "foundation/SceneRefs.h"
#include "platform/core/Engine.h"

namespace ms {

void WeaponSelection::Update() {
  const int code = engine().prefs().GetInt(prefkeys::Rifle, 0);
  for (std::size_t i = 0; i < weapons.size(); ++i) scene_refs::Show(weapons[i], static_cast<int>(i) + 1 == code);
}

}  // namespace ms
