#pragma once
// The scenario steps and the condition of the simulated ad network.

namespace ms::scenario {

class Vocabulary;

// ads fill none|all, ads reward finish|close; the condition ads N interstitial|rewarded|appopen shown.
void AddAdSteps(Vocabulary& vocabulary);

}  // namespace ms::scenario
