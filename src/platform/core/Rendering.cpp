/*
 * Cameras enter the engine's list when they wake and leave it when destroyed, so the list holds
 * bare pointers it does not own. Passes and debug lines pile up during a frame until BeginFrame
 * empties both; the cameras stay listed.
 */
#include "platform/core/Rendering.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Engine.h"

namespace ms {

void Camera::Awake() { engine().rendering().cameras_.push_back(this); }

void Camera::OnDestroy() { std::erase(engine().rendering().cameras_, this); }

float Camera::CullDistance(int layer) const {
  if (layer < 0 || layer >= static_cast<int>(layerCullDistances.size())) return farClipPlane;
  const float own = layerCullDistances[static_cast<std::size_t>(layer)];
  return own > 0 && own < farClipPlane ? own : farClipPlane;
}

Ray Camera::ViewportPointToRay(Vector3 viewportPoint) const {
  const ScreenState& screen = engine().screen();
  const float pixelsWide = static_cast<float>(screen.width) * viewport.width;
  const float pixelsHigh = static_cast<float>(screen.height) * viewport.height;
  const float aspect = pixelsHigh > 0 ? pixelsWide / pixelsHigh : 1.0f;
  if (tanHalfFovOf_ != fieldOfView) {
    // Dividing by 360 halves the angle and turns degrees into radians in one step: 60 degrees
    // gives pi / 6 and a tangent of about 0.577.
    tanHalfFov_ = std::tan(fieldOfView * std::numbers::pi_v<float> / 360.0f);
    tanHalfFovOf_ = fieldOfView;
  }
  const float tanHalf = tanHalfFov_;
  // The viewport's centre (0.5, 0.5) maps to (0, 0, 1), straight ahead.
  const Vector3 local{(2 * viewportPoint.x - 1) * tanHalf * aspect, (2 * viewportPoint.y - 1) * tanHalf, 1};
  return Ray{transform().position(), (transform().rotation() * local).Normalized()};
}

}  // namespace ms

namespace ms {

void RenderWorld::Blit(const Camera& camera, std::shared_ptr<Material> material) {
  ImagePass pass;
  pass.camera = camera.gameObject().path();
  // Copied, so a later SetFloat on the shared material leaves this pass as it was.
  if (material) pass.parameters = material->floats;
  pass.material = std::move(material);
  passes_.push_back(std::move(pass));
}

void RenderWorld::DrawRay(Vector3 start, Vector3 direction, Color color) {
  lines_.push_back({start, start + direction, color});
}

void RenderWorld::BeginFrame() {
  passes_.clear();
  lines_.clear();
}

}  // namespace ms
