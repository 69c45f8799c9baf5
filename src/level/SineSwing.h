#pragma once
// A prop swinging on three sine waves of game time round where it stood on its first frame, at
// every physics step: the shared body of the move and scale swings, which differ only in the
// transform property they swing.

#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace ms {

// `Property` is the transform member swung (its local position or scale).
template <auto Property>
class SineSwing : public Component {
 public:
  float delta = 1.5f;
  float Xspeed = 0;  // radians per second
  float Yspeed = 0;
  float Zspeed = 0;
  Vector3 start{};   // the property on the first frame

  void Start() override { start = (transform().*Property).get(); }

  void FixedUpdate() override {
    const double t = engine().time().gameTime();
    const auto wave = [t](float speed) { return static_cast<float>(std::sin(t * static_cast<double>(speed))); };
    transform().*Property = start + Vector3{wave(Xspeed), wave(Yspeed), wave(Zspeed)} * delta;
  }

  const FieldTable& fields() const override {
    static const FieldTable table = {
        MS_FIELD(SineSwing, delta),
        MS_FIELD(SineSwing, Xspeed),
        MS_FIELD(SineSwing, Yspeed),
        MS_FIELD(SineSwing, Zspeed),
    };
    return table;
  }
};

}  // namespace ms
