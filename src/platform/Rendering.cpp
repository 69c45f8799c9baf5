/*
 * Builds a world-space ray by placing the viewport point on a plane one unit ahead of the camera,
 * then rotating and normalising it; the centre (0.5, 0.5) maps to (0, 0, 1).
 */
#include "platform/Rendering.h"

#include <cmath>
#include <numbers>

#include "platform/Engine.h"

namespace ms {

Ray Camera::ViewportPointToRay(Vector3 viewportPoint) const {
  const ScreenState& screen = engine().screen();
  const float pixelsWide = static_cast<float>(screen.width) * viewport.width;
  const float pixelsHigh = static_cast<float>(screen.height) * viewport.height;
  const float aspect = pixelsHigh > 0 ? pixelsWide / pixelsHigh : 1.0f;
  // Dividing by 360 gives half the angle in radians: 60 degrees yields tan 30, about 0.577.
  const float tanHalf = std::tan(fieldOfView * std::numbers::pi_v<float> / 360.0f);
  const Vector3 local{(2 * viewportPoint.x - 1) * tanHalf * aspect, (2 * viewportPoint.y - 1) * tanHalf, 1};
  return Ray{transform().position(), (transform().rotation() * local).Normalized()};
}

}  // namespace ms
