#pragma once
// Scene authoring: builds the four scenes by build index from code and the data in assets/.

#include "foundation/SceneIndices.h"

namespace ms {
class Engine;
}

namespace ms::scenes {

// Registers every scene with the engine and puts the economy of assets/economy.json in its table;
// throws EconomyFileError when that file is missing or malformed.
void RegisterAll(Engine& engine);

// The boot scene's objects that live for the whole run: version provider, analytics reporter,
// ad manager and the two banner canvases.
void BuildLongLivedObjects(Engine& engine);
// The boot scene: the long-lived objects and the boot controller.
void BuildBootScene(Engine& engine);

}  // namespace ms::scenes
