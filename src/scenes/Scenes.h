#pragma once
// Scene authoring: builds the four scenes by build index from code and the data in assets/.

namespace ms {
class Engine;
}

namespace ms::scenes {

inline constexpr int kBoot = 0;
inline constexpr int kMainMenu = 1;
inline constexpr int kLoading = 2;
inline constexpr int kGameplay = 3;

// Registers every scene with the engine.
void RegisterAll(Engine& engine);

// The boot scene's objects that live for the whole run: version provider, analytics reporter,
// ad manager and the two banner canvases.
void BuildLongLivedObjects(Engine& engine);
// The boot scene: the long-lived objects and the boot controller.
void BuildBootScene(Engine& engine);

}  // namespace ms::scenes
