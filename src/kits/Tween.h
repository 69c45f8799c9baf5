#pragma once
// The tween kit: moves a widget or a transform to a target value over a duration, on game time
// (standing still while the time scale is 0) unless told to count real time.
//
//   Tween::AnchorPos(*winPanel, {800, 0}, 0.5f);
//   Tween::Scale(buttons->transform(), {0, 0, 0}, 0);  // set at once
//   Tween::Sequence(engine())
//       .Append(Tween::AnchorPos(*winPanel, {0, 0}, 1.5f).SetEase(Ease::OutBack))
//       .Append(Tween::Scale(buttons->transform(), Vector3::One(), 0.5f));
//   Tween::Fade(*blackImage, 1, 2.5f).OnComplete([this] { SetClearFlag(); });
//
// A tween takes its start value when it starts (the next frame, or its turn in a sequence), so
// values set at once before it are where it starts from. The ease is OutQuad unless set, as in
// common tween libraries. A tween whose target is destroyed ends silently, without its callback.

#include <memory>

#include "kits/Easing.h"
#include "kits/TweenHandle.h"
#include "kits/TweenSequence.h"
#include "platform/core/Math.h"

namespace ms {

class Engine;
class Image;
class PropertyTweener;
class RectTransform;
class Text;
class Transform;
class TweenTrack;

class Tween : public TweenHandle<Tween, PropertyTweener> {
 public:
  Tween() = default;  // plays nothing

  // Every tween is played by its target's engine. A duration of 0 sets the end value at once.
  static Tween AnchorPos(RectTransform& rect, Vector2 to, float duration);
  static Tween Scale(Transform& transform, Vector3 to, float duration);
  // Moves along the local up axis only, to the local height `to`.
  static Tween LocalMoveY(Transform& transform, float to, float duration);
  // Fades the colour's alpha; red, green and blue stay.
  static Tween Fade(Image& image, float alpha, float duration);
  static Tween Fade(Text& text, float alpha, float duration);
  // An empty sequence, ready for its steps.
  static TweenSequence Sequence(Engine& engine);

  Tween& SetEase(Ease ease);

 private:
  friend class TweenSequence;
  explicit Tween(std::shared_ptr<PropertyTweener> core) : TweenHandle(std::move(core)) {}
  static Tween Play(Engine& engine, std::unique_ptr<TweenTrack> track, float duration);
};

}  // namespace ms
