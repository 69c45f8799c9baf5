#pragma once
// Draws the UI widget state of the engine (the loaded scene and the surviving canvases) with an SDL
// renderer: image colours and fills (turned with their object, as the spinner turns), labels,
// buttons, sliders and toggles, at the rectangles the scenes gave them at the engine's screen size,
// text scaled by each canvas's scaler. Images the scene left
// plain white (no sprite, no colour of their own) get the window's shades, so white labels read;
// a button with no label of its own shows its object's name, which is its handler's.

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/ui/UiRect.h"

struct SDL_Renderer;
typedef struct _TTF_Font TTF_Font;

namespace ms {

class Engine;
class GameObject;

class UiPainter {
 public:
  // Throws std::runtime_error naming the font file when it cannot be opened.
  explicit UiPainter(std::filesystem::path fontFile);
  ~UiPainter();
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;

  // Draws every enabled canvas in sort order over what the renderer already holds.
  void Paint(SDL_Renderer& renderer, const Engine& engine);
  // One label centred in `rect` (screen pixels, origin bottom left), wrapped to its width.
  void PaintLabel(SDL_Renderer& renderer, int screenHeight, const std::string& text, int pixels, const Color& color,
                  const UiRect& rect);

 private:
  // Where the scales of an object's parents put its drawing (a tween's pop-in shrinks a panel and
  // what it holds about its pivot): screen x to offsetX + scaleX * x, likewise y.
  struct Stretch {
    float scaleX = 1, scaleY = 1, offsetX = 0, offsetY = 0;
    UiRect Apply(const UiRect& r) const;
    // This stretch after a scale by (x, y) about `pivot`, a point before this stretch.
    Stretch ScaledAbout(Vector2 pivot, float x, float y) const {
      return {scaleX * x, scaleY * y, offsetX + scaleX * pivot.x * (1 - x), offsetY + scaleY * pivot.y * (1 - y)};
    }
  };
  struct Pass {
    SDL_Renderer& renderer;
    const Engine& engine;
    int screenHeight;
    float scale;
    Stretch stretch;
  };
  void PaintObject(const Pass& pass, const GameObject& object);
  // `pixels`: the font size on the screen, the canvas scale applied.
  void PaintLabel(const Pass& pass, const std::string& text, int pixels, const Color& color, const UiRect& rect);
  TTF_Font* FontOfSize(int pixels);
  // The largest size up to `fontSize` at which `text` fits on one line of `width` pixels.
  int FittingSize(const std::string& text, int fontSize, float width);

  std::filesystem::path fontFile_;
  std::map<int, TTF_Font*> fonts_;
};

// The typeface labels are drawn in: the font package's sans face. Throws std::runtime_error listing
// where it looked when none is installed.
std::filesystem::path FindUiFont();

}  // namespace ms
