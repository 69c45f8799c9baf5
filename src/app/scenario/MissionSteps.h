#pragma once
// The mission's scenario steps: kills and damage through the shooter kit's own damage calls.

namespace ms::scenario {

class Actions;

// kill enemies N|all, kill player, damage player N.
void AddMissionSteps(Actions& actions);

}  // namespace ms::scenario
