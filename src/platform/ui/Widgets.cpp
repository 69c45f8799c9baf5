/*
 * Applies taps and value changes to widgets; a changed value is stored before its listeners run,
 * so they read the new one.
 */
#include "platform/ui/Widgets.h"

#include <algorithm>
#include <cmath>

namespace ms {

bool Button::Press() {
  if (!IsClickable()) return false;
  onClick.Invoke();
  return true;
}

float Slider::Clamp(float value) const {
  // std::clamp requires low <= high, hence the sorting of a reversed range.
  float v = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float value) {
  const float v = Clamp(value);
  if (v == value_) return;
  value_ = v;
  onValueChanged.Invoke(v);
}

void Slider::SetValueWithoutNotify(float value) { value_ = Clamp(value); }

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  onValueChanged.Invoke(on);
}

}  // namespace ms
