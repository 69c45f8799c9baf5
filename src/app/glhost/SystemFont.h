#pragma once
// The desktop's typeface for the renderer: the system's sans face, found through fontconfig.

#include "app/render/FontFile.h"

namespace ms {

// Throws std::runtime_error naming the package to install when fontconfig finds no sans face.
FontFile LoadSystemFont();

}  // namespace ms
