/*
 * Recomputes the look speed from the stored setting at each call, so a changed setting needs no
 * restart: 0 gives 2, 1 gives 5.
 */
#include "level/LookSensitivityHook.h"

#include "foundation/PrefKeys.h"
#include "kits/MouseLook.h"
#include "platform/core/Engine.h"

namespace ms {

namespace {
constexpr float kSlowestLook = 2;
constexpr float kLookPerSensitivity = 3;
}  // namespace

void LookSensitivityHook::Install(Engine& engine) { MouseLook::hooks(engine).onUpdateHook = OnLook; }

void LookSensitivityHook::OnLook(MouseLook& look) {
  look.sensitivity = kSlowestLook + kLookPerSensitivity * look.engine().prefs().GetFloat(prefkeys::MouseSensitivity, 0.0f);
}

}  // namespace ms
