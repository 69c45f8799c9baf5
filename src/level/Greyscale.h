#pragma once
// Draws its camera's picture in grey through a material while enabled. The material's shader
// blends by its "_Power" parameter: 1 while this is on, 0 once it is off.

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Rendering.h"

namespace ms {

class Greyscale final : public Component {
 public:
  std::shared_ptr<Material> mat;

  void OnEnable() override;
  void OnRenderImage(Camera& camera) override;
  void OnDisable() override;
};

}  // namespace ms
