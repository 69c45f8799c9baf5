#pragma once
// The app's version code: the version name as a number times ten (1.2 gives 12), appended to
// every analytics event name and to the once-per-version marker key.

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/PerEngine.h"

namespace ms {

class VersionCode final : public Component {
 public:
  float _CurrentVersionCode = 0;  // 0 until computed on the first frame

  static PerEngine<Ref<VersionCode>> instance;

  void Awake() override;
  void Start() override;

  // Parses the version name into a 32-bit float and multiplies by 10 in 32-bit arithmetic.
  // A name that is not a plain decimal number gives 0.
  static float Compute(std::string_view versionName);
  // Up to 7 significant digits, no trailing zeros or point: 12, 12.5.
  static std::string Text(float code);
};

}  // namespace ms
