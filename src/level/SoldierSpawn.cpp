#include "level/SoldierSpawn.h"

#include "level/TemplateCopy.h"

namespace ms {

void SoldierSpawn::Start() { CopyTemplateAt(*this, soldier); }

}  // namespace ms
