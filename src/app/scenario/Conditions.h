#pragma once
// The runner's own conditions.

namespace ms::scenario {

class Vocabulary;

// scene, pref, timescale, volume, log, url.
void AddStateConditions(Vocabulary& vocabulary);
// active, exists, canvas enabled, interactable, text.
void AddObjectConditions(Vocabulary& vocabulary);
// position, rotation, scale, fill, color, material, slider, toggle.
void AddWidgetConditions(Vocabulary& vocabulary);
// event, sdk-event.
void AddEventConditions(Vocabulary& vocabulary);

}  // namespace ms::scenario
