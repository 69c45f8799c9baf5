/*
 * Makes the camera rig reachable through the per-engine instance from `Awake` on.
 */
#include "kits/CameraController.h"

namespace ms {

PerEngine<Ref<CameraController>> CameraController::instance;

void CameraController::Awake() { instance = this; }

}  // namespace ms
