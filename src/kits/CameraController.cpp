/*
 * Publishes the latest camera rig to wake through the static instance, replacing any earlier one.
 */
#include "kits/CameraController.h"

#include "platform/core/AppStatics.h"

namespace ms {

Ref<CameraController> CameraController::instance;

namespace {
const AppStatics::Reset resetCameraController{[] { CameraController::instance = nullptr; }};
}  // namespace

void CameraController::Awake() { instance = this; }

}  // namespace ms
