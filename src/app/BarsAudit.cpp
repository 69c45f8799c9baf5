// How a screen's bars read: a bar shows its value's share of a scale, so beside it stand its value
// and, where the bars of a group do not share one scale, the end of its own scale ("150" and
// "of 3000", or "150 / 3000"); its length must be that share. Bars of one group that show no
// scale are read against each other, so their lengths must keep the ratios of their values.
#include <algorithm>
#include <cmath>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/DrawnScreen.h"
#include "app/LayoutAuditChecks.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Widgets.h"

namespace ms {

namespace {

// A bar may be off its share by a pixel of its length or by this part of it.
constexpr float kShareTolerance = 0.01f;

struct Reading {
  const DrawnItem* bar = nullptr;
  std::optional<float> value;
  std::optional<float> scale;
};

std::vector<float> Numbers(const std::string& text) {
  static const std::regex number(R"(\d+(\.\d+)?)");
  std::vector<float> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it)
    found.push_back(std::stof(it->str()));
  return found;
}

// The words that belong to a bar: on its row of its canvas, at most a bar's length to its side.
bool OnRowOf(const DrawnItem& text, const DrawnItem& bar) {
  if (RootCanvasOf(*text.object) != RootCanvasOf(*bar.object)) return false;
  const float height = bar.rect.yMax - bar.rect.yMin, width = bar.rect.xMax - bar.rect.xMin;
  const float middle = text.words.center().y;
  const float gap = std::max(text.words.xMin - bar.rect.xMax, bar.rect.xMin - text.words.xMax);
  return middle >= bar.rect.yMin - height && middle <= bar.rect.yMax + height && gap <= width;
}

// "V / M" gives both; a bare number the value; a caption with one number ("of 3000") the scale.
Reading Read(const DrawnScreen& screen, const DrawnItem& bar) {
  std::vector<const DrawnItem*> row;
  for (const DrawnItem& item : screen.items())
    if (item.text && OnRowOf(item, bar)) row.push_back(&item);
  std::sort(row.begin(), row.end(), [](const DrawnItem* a, const DrawnItem* b) { return a->words.xMin < b->words.xMin; });
  Reading reading{&bar, {}, {}};
  for (const DrawnItem* item : row) {
    const std::string& text = item->text->text;
    const std::vector<float> numbers = Numbers(text);
    if (numbers.size() == 2 && !HasLetter(text) && text.find('/') != std::string::npos) {
      reading.value = numbers[0];
      reading.scale = numbers[1];
    } else if (numbers.size() == 1 && HasLetter(text)) {
      reading.scale = numbers[0];
    } else if (numbers.size() == 1 && !reading.value) {
      reading.value = numbers[0];
    }
  }
  return reading;
}

std::string Percent(float share) {
  std::ostringstream text;
  text << std::lround(share * 100) << "%";
  return text.str();
}

std::string Figure(float value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

float Tolerance(const DrawnItem& bar) {
  return std::max(kShareTolerance, 1 / std::max(1.0f, bar.rect.xMax - bar.rect.xMin));
}

}  // namespace

void AuditBars(const DrawnScreen& screen, std::vector<std::string>& faults) {
  std::vector<Reading> unscaled;
  for (const DrawnItem& item : screen.items()) {
    if (!item.bar) continue;
    const Reading reading = Read(screen, item);
    const float fill = std::clamp(item.bar->fillAmount, 0.0f, 1.0f);
    if (!reading.value) {
      faults.push_back(item.object->path() + " is a bar with no value beside it");
    } else if (reading.scale) {
      const float share = *reading.scale > 0 ? std::clamp(*reading.value / *reading.scale, 0.0f, 1.0f) : 0.0f;
      if (std::abs(share - fill) > Tolerance(item))
        faults.push_back(item.object->path() + " is filled to " + Percent(fill) + " but reads " +
                         Figure(*reading.value) + " of " + Figure(*reading.scale) + " (" + Percent(share) + ")");
    } else {
      unscaled.push_back(reading);
    }
  }
  // Bars of one group with no scale shown are compared with each other.
  for (std::size_t i = 0; i < unscaled.size(); ++i)
    for (std::size_t j = i + 1; j < unscaled.size(); ++j) {
      const Reading& a = unscaled[i];
      const Reading& b = unscaled[j];
      if (a.bar->object->parent() != b.bar->object->parent()) continue;
      const float fillA = std::clamp(a.bar->bar->fillAmount, 0.0f, 1.0f);
      const float fillB = std::clamp(b.bar->bar->fillAmount, 0.0f, 1.0f);
      const float largest = std::max(*a.value, *b.value);
      if (largest <= 0) continue;
      // Lengths in proportion to values: fillA / valueA == fillB / valueB.
      if (std::abs(fillA * *b.value - fillB * *a.value) / largest <= std::max(Tolerance(*a.bar), Tolerance(*b.bar)))
        continue;
      faults.push_back(a.bar->object->path() + " and " + b.bar->object->path() + " read " + Figure(*a.value) +
                       " and " + Figure(*b.value) + " but are filled to " + Percent(fillA) + " and " + Percent(fillB) +
                       ", with no scale beside them");
    }
}

}  // namespace ms
