#include "platform/ui/PressRule.h"

#include <algorithm>
#include <climits>
#include <map>
#include <optional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Widgets.h"

namespace ms {

namespace {

// Where an object is drawn: its canvas's sort order, then its root's place in the scene, then its
// path of child indices from the root (a parent's path is a prefix of its children's).
struct DrawKey {
  int sortingOrder = INT_MIN;  // outside every canvas: behind all of them
  std::size_t root = 0;
  std::vector<std::size_t> path;

  // A path that is a prefix of another sorts first, so {2} comes before {2, 0}, and that before
  // {2, 1} and {3}. Equal keys are not less either way.
  bool operator<(const DrawKey& o) const {
    if (sortingOrder != o.sortingOrder) return sortingOrder < o.sortingOrder;
    if (root != o.root) return root < o.root;
    return std::lexicographical_compare(path.begin(), path.end(), o.path.begin(), o.path.end());
  }
};

class DrawOrder {
 public:
  explicit DrawOrder(const std::vector<GameObject*>& objects) {
    // A root's number is the count of roots listed before it: 0, 1, 2 and so on.
    for (const GameObject* object : objects)
      if (!object->parent()) roots_.emplace(object, roots_.size());
  }

  DrawKey Of(const GameObject& object) const {
    DrawKey key;
    const GameObject* o = &object;
    bool canvasFound = false;
    for (; o; o = o->parent()) {
      // The nearest canvas upwards decides, so a nested canvas's order replaces that of the canvas
      // around it.
      if (!canvasFound)
        if (const Canvas* canvas = o->GetComponent<Canvas>()) {
          key.sortingOrder = canvas->sortingOrder;
          canvasFound = true;
        }
      if (const GameObject* parent = o->parent()) {
        const auto& siblings = parent->children();
        // Indices are gathered from the object upwards: the second child of a root's first child
        // yields {1, 0}, which the reversal below turns into {0, 1}.
        key.path.push_back(static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), o) - siblings.begin()));
      } else {
        const auto it = roots_.find(o);
        key.root = it == roots_.end() ? 0 : it->second;
      }
    }
    std::reverse(key.path.begin(), key.path.end());
    return key;
  }

 private:
  std::map<const GameObject*, std::size_t> roots_;
};

// The first disabled canvas on the object or above it, or null.
const Canvas* DisabledCanvas(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (const Canvas* canvas = o->GetComponent<Canvas>(); canvas && !canvas->enabled()) return canvas;
  return nullptr;
}

// The widget's own state: enabled and interactable.
std::string WhyWidgetUnusable(const GameObject& object) {
  const Component* widget = nullptr;
  bool interactable = false;
  // The first kind found is the one judged: an object with both a Button and a Slider goes by its
  // Button.
  if (const Button* b = object.GetComponent<Button>()) widget = b, interactable = b->interactable;
  else if (const Toggle* t = object.GetComponent<Toggle>()) widget = t, interactable = t->interactable;
  else if (const Slider* s = object.GetComponent<Slider>()) widget = s, interactable = s->interactable;
  if (!widget) return object.path() + " has no Button, Toggle or Slider";
  if (!widget->enabled()) return "the " + std::string(widget->typeName()) + " of " + object.path() + " is disabled";
  if (!interactable) return object.path() + " is not interactable";
  return {};
}

bool BlocksNow(const GameObject& object) {
  // The cheap test first: most of a scene's objects sit in hidden panels.
  if (!object.activeInHierarchy()) return false;
  const Image* image = object.GetComponent<Image>();
  return image && image->blocksPresses && image->enabled() && !DisabledCanvas(object);
}

}  // namespace

PressCheck CheckPlayerTap(const Engine& engine, const GameObject& object) {
  if (engine.ads().fullScreenAdShowing()) return {false, "a full-screen ad is showing and takes every tap"};
  return CheckPress(engine, object);
}

PressCheck CheckPress(const Engine& engine, const GameObject& object) {
  if (std::string why = InactiveReason(object, object.path()); !why.empty()) return {false, std::move(why)};
  if (std::string why = WhyWidgetUnusable(object); !why.empty()) return {false, std::move(why)};
  if (const Canvas* canvas = DisabledCanvas(object))
    return {false, "the canvas of " + canvas->gameObject().path() + " is disabled"};

  const std::vector<GameObject*> objects = engine.objects();
  const DrawOrder order(objects);
  const Vector2 tap = ScreenRectOf(engine, object).center();
  const UiRect screen{0, 0, static_cast<float>(engine.screen().width), static_cast<float>(engine.screen().height)};
  if (!screen.Contains(tap)) return {false, object.path() + " lies off the screen"};
  std::optional<DrawKey> key;  // worked out once something may cover the object
  for (const GameObject* other : objects) {
    if (other == &object || !BlocksNow(*other)) continue;
    if (!key) key = order.Of(object);
    if (!(*key < order.Of(*other)) || !ScreenRectOf(engine, *other).Contains(tap)) continue;
    return {false, object.path() + " is covered by " + other->path()};
  }
  return {true, {}};
}

}  // namespace ms
