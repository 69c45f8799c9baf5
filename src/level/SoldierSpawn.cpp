/*
 * Passes its template path to CopyTemplateAt once at start and makes no use of the returned
 * object.
 */
#include "level/SoldierSpawn.h"

#include "level/TemplateCopy.h"

namespace ms {

void SoldierSpawn::Start() { CopyTemplateAt(*this, soldier); }

const FieldTable& SoldierSpawn::fields() const {
  static const FieldTable table = {
      MS_FIELD(SoldierSpawn, soldier),
  };
  return table;
}

}  // namespace ms
