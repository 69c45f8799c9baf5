#pragma once
// A short line the window puts over the game for a moment (the clipboard note after sharing): white
// text on a dark strip, centred near the bottom of the screen.

#include <filesystem>
#include <string>

#include "app/desktop/UiPainter.h"

struct SDL_Renderer;

namespace ms {

class NotePainter {
 public:
  explicit NotePainter(std::filesystem::path fontFile) : ui_(std::move(fontFile)) {}

  // Draws `note` over what the renderer holds, on a screen of `width` by `height`; nothing for an
  // empty note.
  void Paint(SDL_Renderer& renderer, int width, int height, const std::string& note);

 private:
  UiPainter ui_;
};

}  // namespace ms
