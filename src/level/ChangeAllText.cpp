/*
 * Assigns the font at start and again on each update, so a font set on a listed label by other
 * code does not last.
 */
#include "level/ChangeAllText.h"

#include "platform/core/AppStatics.h"

namespace ms {

Ref<ChangeAllText> ChangeAllText::instance;

namespace {
// A static reference is not tied to any one component's lifetime, so it is cleared through the
// app-wide reset.
const AppStatics::Reset resetInstance{[] { ChangeAllText::instance = nullptr; }};
}

void ChangeAllText::Awake() { instance = this; }

void ChangeAllText::Start() { ApplyFont(); }

void ChangeAllText::Update() { ApplyFont(); }

void ChangeAllText::ApplyFont() {
  for (const Ref<Text>& label : Texts)
    if (Text* t = label.get()) t->font = newFont;
}

}  // namespace ms
