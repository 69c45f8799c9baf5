#pragma once
// Advances every running tween of one engine, once per frame in Update. Created on first use on an
// object of its own that survives scene loads, so tweens started in one scene run on in the next
// (a tween whose target went with the old scene ends silently).

#include <memory>
#include <vector>

#include "kits/Tweener.h"
#include "platform/core/Component.h"

namespace ms {

class Engine;

class TweenRunner final : public Component {
 public:
  // The engine's runner; creates it the first time.
  static TweenRunner& Of(Engine& engine);

  // Starts a tween or sequence; it counts time from the next frame on (a tween started during a
  // frame does not take in the time that passed before it existed).
  void Play(std::shared_ptr<Tweener> tweener);
  std::size_t playing() const { return tweeners_.size(); }

  void Update() override;

 private:
  std::vector<std::shared_ptr<Tweener>> tweeners_;
};

}  // namespace ms
