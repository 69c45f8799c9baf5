#pragma once
// Swings its object's local scale round where it started, on three sine waves of game time.

#include "level/SineSwing.h"

namespace ms {

class LeftRightScale final : public SineSwing<&Transform::localScale> {};

}  // namespace ms
