#pragma once
// The offset of a prop swinging on three sine waves, shared by the move and scale swings.

#include "platform/Math.h"

namespace ms {

// delta x (sin(t x xSpeed), sin(t x ySpeed), sin(t x zSpeed)), speeds in radians per second.
Vector3 SineWaveOffset(float delta, float xSpeed, float ySpeed, float zSpeed, double t);

}  // namespace ms
