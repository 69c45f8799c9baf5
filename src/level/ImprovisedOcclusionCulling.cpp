/*
 * Keeps adjusting one camera's far plane from raycasts. Start sets the initial plane and launches
 * AdjustFarPlane, which sweeps the grid through CastOcclusionRay and either extends the plane at
 * the first ray that reaches the threshold or shrinks it after a full sweep without one. A row
 * that extends nothing hands control back until the next frame. Each grid point has its own slot
 * in memos_, which the sweep passes along with the ray.
 */
#include "level/ImprovisedOcclusionCulling.h"

#include <cmath>

#include "platform/core/Engine.h"

namespace ms {

std::vector<float> ImprovisedOcclusionCulling::DefaultRayGridY() {
  // Counting in whole hundredths gives exactly 21 middle rows, 0.60 down to 0.40, with no drift
  // from repeated float subtraction.
  std::vector<float> rows{1};
  for (int hundredths = 60; hundredths >= 40; --hundredths) rows.push_back(static_cast<float>(hundredths) / 100);
  rows.push_back(0);
  return rows;
}

std::vector<float> ImprovisedOcclusionCulling::DefaultRayGridX() {
  return {0,    0.01f, 0.06f, 0.11f, 0.16f, 0.21f, 0.26f, 0.31f, 0.36f, 0.41f, 0.43f, 0.45f, 0.47f, 0.48f, 0.49f, 0.5f,
          0.51f, 0.52f, 0.53f, 0.55f, 0.57f, 0.59f, 0.64f, 0.69f, 0.74f, 0.79f, 0.84f, 0.89f, 0.94f, 0.99f, 1};
}

void ImprovisedOcclusionCulling::Start() {
  camera_ = gameObject().GetComponent<Camera>();
  if (!camera_) {
    engine().log().Warning("ImprovisedOcclusionCulling on " + gameObject().name() + " has no camera to cull for");
    return;
  }
  camera_->farClipPlane = static_cast<float>(defaultFarPlane);
  StartSequence(AdjustFarPlane());
}

int ImprovisedOcclusionCulling::CastOcclusionRay(float graphX, float graphY) {
  return CastOcclusionRay(graphX, graphY, nullptr);
}

int ImprovisedOcclusionCulling::CastOcclusionRay(float graphX, float graphY, RayMemo* memo) {
  const Ray ray = camera_->ViewportPointToRay({graphX, graphY, 0});
  if (makeRaysVisible) engine().rendering().DrawRay(ray.origin, ray.direction * kDebugRayLength, Color{1, 0, 0, 1});
  const PhysicsWorld& physics = engine().physics();
  const auto cast = [&]() -> std::optional<float> {
    const auto hit = physics.Raycast(ray);
    return hit ? std::optional<float>(hit->distance) : std::nullopt;
  };
  const std::optional<float> distance = memo ? memo->Get(physics, ray, cast) : cast();
  // With the defaults a hit at 57.8 gives 10 + 57 = 67, while a miss, or a hit at 200 or more,
  // gives 200 with no margin added.
  if (!distance || *distance >= static_cast<float>(maxDistance)) return maxDistance;
  return farPlaneBuffer + static_cast<int>(*distance);
}

Sequence ImprovisedOcclusionCulling::AdjustFarPlane() {
  if (rayGridY.empty()) {
    // Without rows a sweep would never wait for the next frame and the game would hang in it.
    engine().log().Warning("ImprovisedOcclusionCulling on " + gameObject().name() +
                           " has no ray rows; the far plane stays at " + std::to_string(defaultFarPlane));
    co_return;
  }
  for (;;) {
    if (!camera_) co_return;
    // With the plane at 100 the threshold is 110, so a hit at 103.7 (113) extends the plane and
    // one at 99.9 (109) does not. In open view a miss lifts the plane to 200; the next threshold,
    // 210, is out of reach, so the plane recedes to 184 and the following miss lifts it back.
    const int threshold = farPlaneBuffer + static_cast<int>(camera_->farClipPlane);
    bool extended = false;
    bool grew = false;
    // Indexed, not iterated: the grids are settings and may be changed while the sweep waits.
    for (std::size_t row = 0; row < rayGridY.size() && !extended; ++row) {
      // Repeated for each row because the grids may have changed size during the wait; it keeps
      // the memo index below in range.
      memos_.resize(rayGridY.size() * rayGridX.size());
      for (std::size_t column = 0; column < rayGridX.size(); ++column) {
        const int distance = CastOcclusionRay(rayGridX[column], rayGridY[row], &memos_[row * rayGridX.size() + column]);
        if (distance >= threshold) {
          grew = static_cast<float>(distance) > camera_->farClipPlane;
          camera_->farClipPlane = static_cast<float>(distance);
          extended = true;
          break;
        }
      }
      if (!extended) {
        co_await NextFrame{};
        // The camera can be destroyed during the wait, and CastOcclusionRay uses it unchecked.
        if (!camera_) co_return;
      }
    }
    if (!extended) {
      // From 100 with the default step the plane goes to 84, 68, 52, 36 and 20, and is then held
      // at 20.
      camera_->farClipPlane -= static_cast<float>(rateOfReceding);
      if (camera_->farClipPlane < static_cast<float>(minDistance)) camera_->farClipPlane = static_cast<float>(minDistance);
    } else if (!grew) {
      // Only a margin of 0 or less lets an extension leave the far plane where it was; the
      // restarted sweep would find the same ray again at once, for ever, inside this frame.
      WarnOfNoMargin();
      co_await NextFrame{};
      if (!camera_) co_return;
    }
  }
}

void ImprovisedOcclusionCulling::WarnOfNoMargin() {
  // The sweep can come here again on every frame, so the flag limits the log to one warning per
  // component.
  if (warnedOfNoMargin_) return;
  warnedOfNoMargin_ = true;
  engine().log().Warning("ImprovisedOcclusionCulling on " + gameObject().name() + ": farPlaneBuffer " +
                         std::to_string(farPlaneBuffer) +
                         " is not positive, so the far plane it finds is found again at once; the sweep starts "
                         "over on the next frame instead");
}

const FieldTable& ImprovisedOcclusionCulling::fields() const {
  static const FieldTable table = {
      MS_FIELD(ImprovisedOcclusionCulling, makeRaysVisible),
      MS_FIELD(ImprovisedOcclusionCulling, defaultFarPlane),
      MS_FIELD(ImprovisedOcclusionCulling, minDistance),
      MS_FIELD(ImprovisedOcclusionCulling, maxDistance),
      MS_FIELD(ImprovisedOcclusionCulling, farPlaneBuffer),
      MS_FIELD(ImprovisedOcclusionCulling, rateOfReceding),
  };
  return table;
}

}  // namespace ms
