/*
 * Switches the material's effect on and off with the component and, in between, draws the camera's
 * picture through it.
 */
#include "level/Greyscale.h"

#include "platform/core/Engine.h"

namespace ms {

namespace {
constexpr const char* kPower = "_Power";
}

void Greyscale::OnEnable() {
  if (mat) mat->SetFloat(kPower, 1);
}

void Greyscale::OnRenderImage(Camera& camera) { engine().rendering().Blit(camera, mat); }

void Greyscale::OnDisable() {
  // The material is shared, so the value would otherwise stay at 1 for its other users.
  if (mat) mat->SetFloat(kPower, 0);
}

}  // namespace ms
