#pragma once
// Ease curves of the tween kit: how far along its way a tween is at a share of its duration.

namespace ms {

enum class Ease {
  Linear,
  OutQuad,    // fast start, gentle stop; the default, as in common tween libraries
  InOutQuad,  // gentle start and stop
  OutBack,    // Penner's out-back: runs past the end, then settles back onto it
};

// The share of the way done at progress t (clamped to 0..1); 0 and 1 map exactly onto themselves,
// so every tween lands precisely on its end value.
float Eased(Ease ease, float t);

}  // namespace ms
