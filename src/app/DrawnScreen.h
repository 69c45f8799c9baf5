#pragma once
// What a screen shows, in the order the renderer draws it: every root canvas in sort order (at one
// order, in the order the scene made them), each object before its children. For each drawn UI
// object: its rectangle, where a label's words stand, whether it is a widget, and whether its image
// hides what was drawn before it. The layout check reads the screen through it.

#include <vector>

#include "platform/ui/UiRect.h"

namespace ms {

class Engine;
class GameObject;
class Image;
class Text;

struct DrawnItem {
  const GameObject* object = nullptr;
  std::size_t order = 0;        // its place in the painting
  UiRect rect;                  // its layout rectangle
  const Text* text = nullptr;   // its words, when it has a label with words to draw
  UiRect words;                 // where those words stand
  bool widget = false;          // a button, toggle or slider
  bool opaque = false;          // an image that hides whatever lies behind it
  const Image* bar = nullptr;   // a filled image: a bar showing a share
};

class DrawnScreen {
 public:
  explicit DrawnScreen(const Engine& engine);

  const std::vector<DrawnItem>& items() const { return items_; }
  // Whether an opaque image painted after `behind` (and not part of it) hides all of `region`.
  bool Hidden(const DrawnItem& behind, const UiRect& region) const;

 private:
  void Add(const Engine& engine, const GameObject& object);

  std::vector<DrawnItem> items_;
};

bool IsAncestor(const GameObject& ancestor, const GameObject& object);
bool Overlap(const UiRect& a, const UiRect& b);
UiRect Intersection(const UiRect& a, const UiRect& b);
bool Encloses(const UiRect& outer, const UiRect& inner);

}  // namespace ms
