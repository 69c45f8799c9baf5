#include "level/PlayerSpawn.h"

#include "level/TemplateCopy.h"

namespace ms {

void PlayerSpawn::Start() { CopyTemplateAt(*this, player); }

}  // namespace ms
