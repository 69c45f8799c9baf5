/*
 * Holds the tweens and sequences of one engine and advances them once per frame. Play stamps an
 * entry with the current frame and queues it, and Update advances the entries, then removes those
 * that have finished or now belong to a sequence. Removal waits until the loop is over, so the
 * indices stay valid during it.
 */
#include "kits/TweenRunner.h"

#include "platform/core/Engine.h"

namespace ms {

TweenRunner& TweenRunner::Of(Engine& engine) {
  if (TweenRunner* runner = engine.FindObjectOfType<TweenRunner>(true)) return *runner;
  GameObject& host = engine.CreateObject("TweenRunner");
  engine.DontDestroyOnLoad(&host);
  return host.AddComponent<TweenRunner>();
}

void TweenRunner::Play(std::shared_ptr<Tweener> tweener) {
  tweener->createdFrame = engine().time().frameCount();
  tweeners_.push_back(std::move(tweener));
}

void TweenRunner::Update() {
  const Clock& clock = engine().time();
  // Callbacks may start tweens; those join the list behind this pass and wait for the next frame.
  const std::size_t count = tweeners_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Copies the pointer, because a callback that starts a tween can reallocate the vector and
    // leave a reference into it dangling.
    const std::shared_ptr<Tweener> tweener = tweeners_[i];
    // A tween created in frame 10 is first advanced in frame 11.
    if (tweener->nested || !tweener->active() || tweener->createdFrame >= clock.frameCount()) continue;
    tweener->Advance(tweener->ignoreTimeScale ? clock.unscaledDeltaTime() : clock.deltaTime());
  }
  std::erase_if(tweeners_, [](const auto& t) { return t->nested || !t->active(); });
}

}  // namespace ms
