#pragma once
// The main-menu scene (build index 1): the menu's panels and widgets, the level list with its
// chapters, locks and images, the menu camera and music, and the rewarded-ad objects.

namespace ms {
class Engine;
}

namespace ms::scenes {

void BuildMainMenuScene(Engine& engine);

}  // namespace ms::scenes
