#pragma once
// The runner's own conditions.

namespace ms {

class ScenarioActions;

// scene, pref, timescale, volume, log, url.
void AddStateConditions(ScenarioActions& actions);
// active, exists, canvas enabled, interactable, text.
void AddObjectConditions(ScenarioActions& actions);
// position, rotation, scale, fill, color, material, slider, toggle.
void AddWidgetConditions(ScenarioActions& actions);
// event, sdk-event.
void AddEventConditions(ScenarioActions& actions);

}  // namespace ms
