#pragma once
// Two-dimensional gradient (Perlin) noise: smooth, repeatable values in 0 ... 1 over the plane,
// the same for the same point in every run.

namespace ms {

// Noise at (x, y): continuous in both coordinates, 0.5 at every whole-numbered point.
float PerlinNoise(float x, float y);

}  // namespace ms
