/*
 * Gives the active objects under each enabled root canvas a rectangle on the screen, even where a
 * RectTransform still holds its default values. The constructor finds the canvases, and Place
 * walks down from each, storing rectangles in `rects_`. Siblings with untouched layouts share a
 * grid inside their parent. RectOf answers from that map.
 */
#include "app/ScreenLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"

namespace ms {

namespace {

// Grid cells read best as wide strips; they never grow past a comfortable button.
constexpr float kCellAspect = 3.5f;
// Both limits are in canvas units and are multiplied by the canvas scale: at scale 2 a cell may be
// 840 by 144.
constexpr float kMaxCellWidth = 420;
constexpr float kMaxCellHeight = 72;
constexpr float kCellMargin = 0.08f;  // of the cell's height, on every side

// The grid of `count` cells over `area` whose cells come nearest to the wanted aspect.
int BestColumns(int count, float width, float height) {
  int best = 1;
  float bestScore = -1;
  // The score is the height of the largest strip of the wanted aspect that fits a cell. Four cells
  // over 1400 by 400 score 100, 200, 133 and 100 for one to four columns, so two win. On a tie the
  // fewer columns stay.
  for (int columns = 1; columns <= count; ++columns) {
    const int rows = (count + columns - 1) / columns;
    const float cellWidth = width / static_cast<float>(columns);
    const float cellHeight = height / static_cast<float>(rows);
    const float score = std::min(cellWidth / kCellAspect, cellHeight);
    if (score > bestScore) best = columns, bestScore = score;
  }
  return best;
}

}  // namespace

// Compares with a freshly made RectTransform, so a layout deliberately set to the defaults counts
// as untouched too.
bool HasUntouchedLayout(const RectTransform& rect) {
  const RectTransform made;
  return rect.anchorMin == made.anchorMin && rect.anchorMax == made.anchorMax && rect.pivot == made.pivot &&
         rect.anchoredPosition == made.anchoredPosition && rect.sizeDelta == made.sizeDelta;
}

ScreenLayout::ScreenLayout(const Engine& engine) : engine_(engine) {
  const UiRect screen{0, 0, static_cast<float>(engine.screen().width), static_cast<float>(engine.screen().height)};
  for (const GameObject* object : engine.objects()) {
    // Nested canvases are skipped here because Place reaches them through their parents.
    if (RootCanvasOf(*object) != object || !object->activeInHierarchy()) continue;
    if (object->GetComponent<Canvas>()->enabled()) Place(*object, screen, CanvasScale(engine, *object));
  }
}

// Objects the walk did not reach, such as hidden ones, fall back to the engine's own calculation.
UiRect ScreenLayout::RectOf(const GameObject& object) const {
  const auto it = rects_.find(&object);
  return it != rects_.end() ? it->second : ScreenRectOf(engine_, object);
}

void ScreenLayout::Place(const GameObject& object, const UiRect& rect, float scale) {
  rects_[&object] = rect;
  std::vector<const GameObject*> unplaced;
  for (const GameObject* child : object.children()) {
    if (!child->activeInHierarchy()) continue;
    const RectTransform* transform = child->GetComponent<RectTransform>();
    // Untouched children are gathered first, since the cell size depends on how many there are. A
    // child without a RectTransform takes over its parent's rectangle.
    if (transform && HasUntouchedLayout(*transform)) unplaced.push_back(child);
    else Place(*child, transform ? PlaceInParent(*transform, rect, scale) : rect, scale);
  }
  if (unplaced.empty()) return;

  const int count = static_cast<int>(unplaced.size());
  const float width = rect.xMax - rect.xMin;
  const float height = rect.yMax - rect.yMin;
  const int columns = BestColumns(count, width, height);
  const int rows = (count + columns - 1) / columns;
  const float cellWidth = std::min(width / static_cast<float>(columns), kMaxCellWidth * scale);
  const float cellHeight = std::min(height / static_cast<float>(rows), kMaxCellHeight * scale);
  // The block of cells sits in the middle of the parent, filled row by row from the top.
  const float left = rect.xMin + (width - cellWidth * static_cast<float>(columns)) / 2;
  const float top = rect.yMax - (height - cellHeight * static_cast<float>(rows)) / 2;
  // Taken from the height on all four sides: a 420 by 72 cell loses 5.76 at each edge and leaves
  // 408.48 by 60.48.
  const float margin = cellHeight * kCellMargin;
  for (int i = 0; i < count; ++i) {
    const float x = left + cellWidth * static_cast<float>(i % columns);
    // y grows upwards, so later rows subtract more. With two columns, the third cell (i = 2)
    // starts the second row, two cell heights below the top.
    const float y = top - cellHeight * static_cast<float>(i / columns + 1);
    Place(*unplaced[static_cast<std::size_t>(i)], {x + margin, y + margin, x + cellWidth - margin, y + cellHeight - margin},
          scale);
  }
}

}  // namespace ms
