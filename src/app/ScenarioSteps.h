#pragma once
// The runner's own steps: the session and its clocks, and a player's input.

namespace ms {

class ScenarioActions;

// version, pref set/delete, boot, start scene, wait, wait until, frames, expect, focus, network.
void AddSessionSteps(ScenarioActions& actions);
// press, toggle, slide, call.
void AddInputSteps(ScenarioActions& actions);

}  // namespace ms
