#pragma once
// The whole scenario format: every family of steps and conditions, the runner's own and those of
// the game's layers, in one explicit list (a self-registering file in a static library would be
// dropped by the linker).

#include "app/scenario/Vocabulary.h"

namespace ms::scenario {

// Every step and condition of the format, as the parser reads them.
const Vocabulary& Format();
// What this build runs: the runner's own families, then each game layer's.
Vocabulary StandardVocabulary();
// The runner's own families only, without any layer's.
Vocabulary CoreVocabulary();

}  // namespace ms::scenario
