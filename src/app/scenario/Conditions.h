#pragma once
// The runner's own conditions.

namespace ms::scenario {

class Actions;

// scene, pref, timescale, volume, log, url.
void AddStateConditions(Actions& actions);
// active, exists, canvas enabled, interactable, text.
void AddObjectConditions(Actions& actions);
// position, rotation, scale, fill, color, material, slider, toggle.
void AddWidgetConditions(Actions& actions);
// event, sdk-event.
void AddEventConditions(Actions& actions);

}  // namespace ms::scenario
