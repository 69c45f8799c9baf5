/*
 * Keeps axis values by name in one map shared by the whole process; reading a name that was never
 * set gives 0 and adds no entry.
 */
#include "kits/TouchAxes.h"

#include <map>

#include "platform/core/AppStatics.h"

namespace ms {

namespace {
// Built on first use, so the map exists even if another file's static initialiser touches an axis
// first.
std::map<std::string, float, std::less<>>& Axes() {
  static std::map<std::string, float, std::less<>> axes;
  return axes;
}

const AppStatics::Reset resetAxes{[] { TouchAxes::ResetAll(); }};
}  // namespace

float TouchAxes::GetAxis(std::string_view name) {
  const auto it = Axes().find(name);
  return it == Axes().end() ? 0.0f : it->second;
}

void TouchAxes::SetAxis(std::string name, float value) { Axes()[std::move(name)] = value; }

void TouchAxes::ResetAll() { Axes().clear(); }

}  // namespace ms
