/*
 * Instantiates a template through the spawn point's engine, then moves the copy onto the spawn
 * point; a missing template gives a warning and a null result.
 */
#include "level/TemplateCopy.h"

#include <string>

#include "platform/core/Engine.h"

namespace ms {

GameObject* CopyTemplateAt(const Component& spawnPoint, std::string_view templatePath) {
  Engine& engine = spawnPoint.engine();
  GameObject* copy = engine.resources().Instantiate(engine, templatePath);
  if (!copy) {
    engine.log().Warning(std::string(spawnPoint.typeName()) + " on " + spawnPoint.gameObject().name() +
                         " found no template \"" + std::string(templatePath) + "\" to create");
    return nullptr;
  }
  // Only position and rotation are taken over; the spawn point's scale is not applied.
  copy->transform().SetPosition(spawnPoint.transform().position());
  copy->transform().SetRotation(spawnPoint.transform().rotation());
  return copy;
}

}  // namespace ms
