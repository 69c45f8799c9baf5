/*
 * Sets the per-layer cull distances once, on the camera of its own object.
 */
#include "level/CameraCulling.h"

#include "platform/core/Engine.h"

namespace ms {

void CameraCulling::Start() {
  Camera* camera = gameObject().GetComponent<Camera>();
  if (!camera) {
    engine().log().Warning("CameraCulling on " + gameObject().name() + " has no camera");
    return;
  }
  // A distance of 0 leaves a layer to the far plane, so this must come before the prop layer's
  // value.
  camera->layerCullDistances.fill(0);
  camera->layerCullDistances[kPropLayer] = kPropDistance;
}

}  // namespace ms
