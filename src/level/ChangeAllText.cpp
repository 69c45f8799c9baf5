/*
 * Writes newFont to each label that still exists, on every update, so a font set elsewhere does
 * not last.
 */
#include "level/ChangeAllText.h"

namespace ms {

PerEngine<Ref<ChangeAllText>> ChangeAllText::instance;

void ChangeAllText::Awake() { instance = this; }

void ChangeAllText::Start() { ApplyFont(); }

void ChangeAllText::Update() { ApplyFont(); }

void ChangeAllText::ApplyFont() {
  for (const Ref<Text>& label : Texts)
    if (Text* t = label.get()) t->font = newFont;
}

}  // namespace ms
