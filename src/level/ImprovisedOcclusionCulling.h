#pragma once
// Shortens its camera's far plane to what the player can really see. A grid of viewport rays is
// cast one row per frame; the far plane jumps out to just past the first hit found at or beyond
// it (restarting the sweep at once), and recedes a step after each sweep that found none.

#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Rendering.h"
#include "platform/physics/PhysicsMemo.h"

namespace ms {

class ImprovisedOcclusionCulling final : public Component {
 public:
  bool makeRaysVisible = false;  // draw each ray as a debug line
  int defaultFarPlane = 100;     // set on the first frame
  int minDistance = 20;          // the far plane never recedes below this
  int maxDistance = 200;         // what a ray that hits nothing, or hits this far or further, counts as
  int farPlaneBuffer = 10;       // margin past a hit, and past the far plane for the sweep's threshold
  int rateOfReceding = 16;       // shrink after a sweep without extension
  std::vector<float> rayGridY = DefaultRayGridY();  // viewport heights of the rows, in scan order
  std::vector<float> rayGridX = DefaultRayGridX();  // viewport positions within a row, in scan order

  void Start() override;

  // The endless loop of sweeps, for the component's life.
  Sequence AdjustFarPlane();
  // How far the camera should see along the ray through viewport point (graphX, graphY).
  int CastOcclusionRay(float graphX, float graphY);

  // Top and bottom edges plus every 0.01 between heights 0.6 and 0.4: 23 rows.
  static std::vector<float> DefaultRayGridY();
  // Denser towards the middle of the screen: 31 columns.
  static std::vector<float> DefaultRayGridX();

  const FieldTable& fields() const override;

 private:
  static constexpr float kDebugRayLength = 20;
  // What a ray through one point of the grid met: while the view and the colliders stand still,
  // a row gives the same answers as on its last sweep.
  using RayMemo = PhysicsMemo<Ray, std::optional<float>>;
  static_assert(sizeof(Ray) == 6 * sizeof(float), "a ray is compared byte for byte");

  int CastOcclusionRay(float graphX, float graphY, RayMemo* memo);
  void WarnOfNoMargin();

  Ref<Camera> camera_;
  bool warnedOfNoMargin_ = false;
  std::vector<RayMemo> memos_;  // by row, then column
};

}  // namespace ms
