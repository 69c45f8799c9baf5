#pragma once
// The mission's scenario steps: kills and damage through the shooter kit's own damage calls.

namespace ms {

class ScenarioActions;

// kill enemies N|all, kill player, damage player N.
void AddMissionSteps(ScenarioActions& actions);

}  // namespace ms
