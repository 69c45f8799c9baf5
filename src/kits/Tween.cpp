/*
 * Builds tweens and hands them to the engine's runner. Each factory packs its target, the end
 * value and a getter and setter into a track, and Play wraps that track in a player which the
 * runner advances from the next frame on. The returned handle shares the player with the runner,
 * so ease, clock and callback can still be set before the first advance.
 */
#include "kits/Tween.h"

#include "kits/PropertyTweener.h"
#include "kits/SequenceTweener.h"
#include "kits/TweenHandleCalls.h"
#include "kits/TweenRunner.h"
#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"

namespace ms {

Tween Tween::Play(Engine& engine, std::unique_ptr<TweenTrack> track, float duration) {
  auto core = std::make_shared<PropertyTweener>(std::move(track), duration);
  // Writes the end value before the caller goes on. The player stays waiting, so a callback
  // attached to the returned handle still runs on its first advance.
  if (duration <= 0) core->ApplyEndNow();
  TweenRunner::Of(engine).Play(core);
  return Tween(core);
}

Tween Tween::AnchorPos(RectTransform& rect, Vector2 to, float duration) {
  auto track = std::make_unique<PropertyTrack<RectTransform, Vector2>>(
      rect, to, [](const RectTransform& r) { return r.anchoredPosition; },
      [](RectTransform& r, Vector2 v) { r.anchoredPosition = v; });
  return Play(rect.engine(), std::move(track), duration);
}

Tween Tween::Scale(Transform& transform, Vector3 to, float duration) {
  // The track refers to the game object, not the transform, and the two functions fetch the
  // transform from it at each call.
  auto track = std::make_unique<PropertyTrack<GameObject, Vector3>>(
      transform.gameObject(), to, [](const GameObject& o) { return o.transform().localScale.get(); },
      [](GameObject& o, Vector3 v) { o.transform().localScale = v; });
  return Play(transform.gameObject().engine(), std::move(track), duration);
}

Tween Tween::LocalMoveY(Transform& transform, float to, float duration) {
  auto track = std::make_unique<PropertyTrack<GameObject, float>>(
      transform.gameObject(), to, [](const GameObject& o) { return o.transform().localPosition.y; },
      [](GameObject& o, float y) {
        // Reads x and z afresh at each step, so other code can move the object sideways while the
        // tween drives its height.
        const Vector3 at = o.transform().localPosition;
        o.transform().localPosition = {at.x, y, at.z};
      });
  return Play(transform.gameObject().engine(), std::move(track), duration);
}

Tween Tween::Fade(Image& image, float alpha, float duration) {
  auto track = std::make_unique<PropertyTrack<Image, float>>(
      image, alpha, [](const Image& i) { return i.color.a; }, [](Image& i, float a) { i.color.a = a; });
  return Play(image.engine(), std::move(track), duration);
}

Tween Tween::Fade(Text& text, float alpha, float duration) {
  auto track = std::make_unique<PropertyTrack<Text, float>>(
      text, alpha, [](const Text& t) { return t.color.a; }, [](Text& t, float a) { t.color.a = a; });
  return Play(text.engine(), std::move(track), duration);
}

TweenSequence Tween::Sequence(Engine& engine) {
  auto core = std::make_shared<SequenceTweener>();
  // The sequence is queued while still empty. The runner skips it in the frame it was created,
  // which leaves the rest of that frame for appending steps; with none it completes on its first
  // advance.
  TweenRunner::Of(engine).Play(core);
  return TweenSequence(core);
}

Tween& Tween::SetEase(Ease ease) {
  // The ease is read at each advance, so changing it midway makes the value jump to the new curve.
  if (core_) core_->ease = ease;
  return *this;
}

// Generates the shared handle calls here, where PropertyTweener is a complete type; the header
// only declares it.
template class TweenHandle<Tween, PropertyTweener>;

}  // namespace ms
