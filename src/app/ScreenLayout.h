#pragma once
// Where each UI object is shown on a screen a person looks at. An object whose rect transform the
// scene left as it was made (100 by 100 in the middle of its parent) gets a cell of a grid over its
// parent, shared with its shown siblings of the same kind, so that no two such widgets hide each
// other; every other object keeps the rectangle its rect transform gives. The window draws and
// hit-tests with the same rectangles.

#include <unordered_map>

#include "platform/ui/UiRect.h"

namespace ms {

class Engine;
class GameObject;
class RectTransform;

class ScreenLayout {
 public:
  // Lays out every active object of the enabled canvases at the engine's screen size.
  explicit ScreenLayout(const Engine& engine);

  // The object's rectangle on the screen (origin bottom left); the rect transform's own where the
  // object was not laid out here (outside any shown canvas).
  UiRect RectOf(const GameObject& object) const;

 private:
  void Place(const GameObject& object, const UiRect& rect, float scale);

  const Engine& engine_;
  std::unordered_map<const GameObject*, UiRect> rects_;
};

// A rect transform as it was made: nothing in the scene has placed or sized it.
bool HasUntouchedLayout(const RectTransform& rect);

}  // namespace ms
