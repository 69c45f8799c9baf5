#pragma once
// The game in a window: SDL2 for the window, the keyboard, the mouse and sound, an OpenGL ES 3.0
// context that the game's renderer draws into, on the wall clock.

#include "app/WindowCommands.h"

namespace ms {

// The process exit status: 0 after the player closed the window, 1 when the window, its GL
// context or the game could not be started (the reason on stderr).
int Play(const PlayOptions& options);

}  // namespace ms
