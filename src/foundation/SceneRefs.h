#pragma once
// A component's scene references may be unset or destroyed: every change to what they
// name goes through these, which skip a missing target.

#include <memory>
#include <string>
#include <utility>

#include "platform/core/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Widgets.h"

namespace ms::scene_refs {

inline void Show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->SetActive(shown);
}

template <class C>
void ShowObjectOf(const Ref<C>& component, bool shown) {
  if (C* c = component.get()) c->gameObject().SetActive(shown);
}

// A button's click: the clip played once by the audio source on the given object (the camera).
inline void PlayClickOn(const Ref<GameObject>& object, const std::shared_ptr<AudioClip>& clip) {
  if (GameObject* o = object.get())
    if (AudioSource* source = o->GetComponent<AudioSource>()) source->PlayOneShot(clip);
}

inline void EnableCanvas(const Ref<Canvas>& canvas, bool enabled) {
  if (Canvas* c = canvas.get()) c->SetEnabled(enabled);
}

inline void SetText(const Ref<Text>& label, std::string text) {
  if (Text* t = label.get()) t->text = std::move(text);
}

}  // namespace ms::scene_refs
