/*
 * Start leaves the copying to CopyTemplateAt, passing itself as the place and the template path.
 */
#include "level/PlayerSpawn.h"

#include "level/TemplateCopy.h"

namespace ms {

void PlayerSpawn::Start() { CopyTemplateAt(*this, player); }

const FieldTable& PlayerSpawn::fields() const {
  static const FieldTable table = {
      MS_FIELD(PlayerSpawn, player),
  };
  return table;
}

}  // namespace ms
