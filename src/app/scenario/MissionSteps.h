#pragma once
// The mission's scenario steps: kills and damage through the shooter kit's own damage calls.

namespace ms::scenario {

class Vocabulary;

// kill enemies N|all, kill player, damage player N.
void AddMissionSteps(Vocabulary& vocabulary);

}  // namespace ms::scenario
