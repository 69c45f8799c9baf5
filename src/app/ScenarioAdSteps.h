#pragma once
// The scenario steps and the condition of the simulated ad network.

namespace ms {

class ScenarioActions;

// ads fill none|all, ads reward finish|close; the condition ads N interstitial|rewarded|appopen shown.
void AddAdSteps(ScenarioActions& actions);

}  // namespace ms
