/*
 * Works out the version code from the app's version name in `Start` and keeps the object across
 * scene loads. `Awake` only sets the instance, so whoever reads the code before `Start` sees 0.
 */
#include "foundation/VersionCode.h"

#include <charconv>
#include <cstdio>

#include "platform/core/Engine.h"

namespace ms {

PerEngine<Ref<VersionCode>> VersionCode::instance;

float VersionCode::Compute(std::string_view versionName) {
  float value = 0;
  const auto [end, ec] = std::from_chars(versionName.data(), versionName.data() + versionName.size(), value,
                                         std::chars_format::fixed);
  // The whole name must parse: "1.2.3" stops at its second point and gives 0, as an empty name
  // does.
  if (ec != std::errc{} || end != versionName.data() + versionName.size()) return 0;
  return value * 10.0f;
}

std::string VersionCode::Text(float code) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(code));
  return buffer;
}

void VersionCode::Awake() { instance = this; }

void VersionCode::Start() {
  const std::string versionName = engine().services().versionName();
  _CurrentVersionCode = Compute(versionName);
  if (_CurrentVersionCode == 0)
    engine().log().Warning("Version name \"" + versionName + "\" is not a decimal number; the version code is 0");
  engine().log().Info("Application.version: " + Text(_CurrentVersionCode));
  engine().DontDestroyOnLoad(&gameObject());
}

}  // namespace ms
