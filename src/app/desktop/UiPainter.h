#pragma once
// Draws the UI widget state of the engine (the loaded scene and the surviving canvases) with an SDL
// renderer: image colours and fills, labels, buttons, sliders and toggles, laid out by their rect
// transforms at the engine's screen size and scaled by each canvas's scaler.

#include <filesystem>
#include <map>
#include <memory>

struct SDL_Renderer;
typedef struct _TTF_Font TTF_Font;

namespace ms {

class Engine;
class GameObject;
struct UiRect;

class UiPainter {
 public:
  // Throws std::runtime_error naming the font file when it cannot be opened.
  explicit UiPainter(std::filesystem::path fontFile);
  ~UiPainter();
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;

  // Draws every enabled canvas in sort order over what the renderer already holds.
  void Paint(SDL_Renderer& renderer, const Engine& engine);

 private:
  void PaintObject(SDL_Renderer& renderer, const Engine& engine, const GameObject& object, float scale);
  void PaintText(SDL_Renderer& renderer, const Engine& engine, const GameObject& object, const UiRect& rect,
                 float scale);
  TTF_Font* FontOfSize(int pixels);

  std::filesystem::path fontFile_;
  std::map<int, TTF_Font*> fonts_;
};

// The typeface labels are drawn in: the font package's sans face. Throws std::runtime_error listing
// where it looked when none is installed.
std::filesystem::path FindUiFont();

}  // namespace ms
