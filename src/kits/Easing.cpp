/*
 * Maps a tween's progress to eased progress with one formula per curve, after pinning both ends.
 */
#include "kits/Easing.h"

namespace ms {

namespace {
// Penner's standard overshoot, about 10 % past the end.
constexpr float kBackOvershoot = 1.70158f;
}  // namespace

float Eased(Ease ease, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::OutBack: {
      const float u = t - 1;
      // At t = 0.5, u is -0.5 and the result about 1.088, already past the end.
      return 1 + (kBackOvershoot + 1) * u * u * u + kBackOvershoot * u * u;
    }
  }
  return t;
}

}  // namespace ms
