/*
 * Draws the engine's widgets by walking from each root canvas down through its children, so a
 * parent lies beneath what it holds. Layout rectangles have their origin bottom left; the scales
 * gathered on the way down are applied to them first, and only then are they flipped for SDL. The
 * state passed down is copied for each object, so a scale reaches its own subtree but not its
 * siblings. Labels use fonts cached by pixel size, opened on demand and closed with the painter.
 */
#include "app/desktop/UiPainter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Widgets.h"

namespace ms {

namespace {

// Below this turn (radians) an image is drawn straight.
constexpr float kUnturned = 1e-4f;

// Clamped first because converting an out-of-range float to a byte is undefined; the added half
// rounds to nearest, so 0.5 becomes 128.
Uint8 Channel(float value) { return static_cast<Uint8>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }

SDL_Color ToSdl(const Color& c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// Screen rectangles have their origin bottom left; SDL's top left.
SDL_FRect ToSdl(const UiRect& rect, int screenHeight) {
  // The top edge in SDL comes from yMax: on a screen 720 high, a rectangle from 90 to 138 starts
  // at 582 and is 48 tall.
  return {rect.xMin, static_cast<float>(screenHeight) - rect.yMax, rect.xMax - rect.xMin, rect.yMax - rect.yMin};
}

void Fill(SDL_Renderer& renderer, const SDL_FRect& rect, SDL_Color c) {
  SDL_SetRenderDrawColor(&renderer, c.r, c.g, c.b, c.a);
  SDL_RenderFillRectF(&renderer, &rect);
}

void Outline(SDL_Renderer& renderer, const SDL_FRect& rect, SDL_Color c) {
  SDL_SetRenderDrawColor(&renderer, c.r, c.g, c.b, c.a);
  SDL_RenderDrawRectF(&renderer, &rect);
}

// A plain white image with no sprite is one the scene gave no look: panels are drawn as dark
// translucent backdrops, buttons in the button colour. Anything coloured keeps its colour.
SDL_Color ShadeOf(const Image& image, bool isButton) {
  // White is replaced only when there is no sprite as well; an image with a sprite is filled with
  // its own colour.
  if (!image.sprite.empty() || !(image.color == Color::White())) return ToSdl(image.color);
  return isButton ? SDL_Color{46, 104, 170, 255} : SDL_Color{24, 32, 44, 80};
}

// How far the object is turned in the screen's plane, in radians counter-clockwise.
float ScreenTurnOf(const GameObject& object) {
  // Follows where the object's own x axis ends up: after a quarter turn it points to (0, 1), which
  // gives about 1.57.
  const Vector3 right = object.transform().rotation() * Vector3{1, 0, 0};
  return std::atan2(right.y, right.x);
}

// An image turned in the screen's plane (the loading spinner) is drawn as its rectangle turned
// about its pivot, its fill taken along its own width.
void FillTurned(SDL_Renderer& renderer, const UiRect& rect, Vector2 pivot, float turn, float fill, SDL_Color c,
                int screenHeight) {
  // Corners are turned in bottom-left coordinates and flipped afterwards; flipping first would
  // reverse the turn. At a quarter turn, a corner 10 to the right of the pivot lands 10 above it.
  const float c0 = std::cos(turn), s0 = std::sin(turn);
  const auto corner = [&](float x, float y) {
    const float dx = x - pivot.x, dy = y - pivot.y;
    SDL_Vertex v{};
    v.position = {pivot.x + dx * c0 - dy * s0, static_cast<float>(screenHeight) - (pivot.y + dx * s0 + dy * c0)};
    v.color = c;
    return v;
  };
  // The fill shortens the rectangle before it is turned, so the bar empties towards its own left
  // edge at any angle.
  const float right = rect.xMin + (rect.xMax - rect.xMin) * fill;
  const SDL_Vertex quad[4] = {corner(rect.xMin, rect.yMin), corner(right, rect.yMin), corner(right, rect.yMax),
                              corner(rect.xMin, rect.yMax)};
  // Two triangles that share the diagonal from corner 0 to corner 2.
  const int triangles[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(&renderer, nullptr, quad, 4, triangles, 6);
}

// An object with no canvas counts as drawn; a disabled canvas hides everything beneath it, because
// PaintObject returns before reaching the children.
bool DrawnCanvas(const GameObject& object) {
  const Canvas* canvas = object.GetComponent<Canvas>();
  return !canvas || canvas->enabled();
}

void PaintSlider(SDL_Renderer& renderer, const Slider& slider, const SDL_FRect& r) {
  const float span = slider.maxValue - slider.minValue;
  // Equal or reversed bounds show an empty slider and avoid a division by zero; from 0 to 10, a
  // value of 4 fills 0.4 of the track.
  const float t = span > 0 ? (slider.value() - slider.minValue) / span : 0;
  const SDL_FRect track{r.x, r.y + r.h * 0.4f, r.w, r.h * 0.2f};
  Fill(renderer, track, {90, 90, 90, 255});
  Fill(renderer, {track.x, track.y, track.w * t, track.h}, {70, 160, 230, 255});
  // The knob is at least 6 pixels wide and centred on the end of the fill, so at either extreme
  // half of it sticks out of the rectangle.
  const float knob = std::max(6.0f, r.h * 0.8f);
  Fill(renderer, {r.x + r.w * t - knob / 2, r.y + (r.h - knob) / 2, knob, knob}, {235, 235, 235, 255});
}

void PaintToggle(SDL_Renderer& renderer, const Toggle& toggle, const SDL_FRect& r) {
  // The box is a square at the left, centred vertically: in 100 by 20 it is 20 wide, with a
  // 12-pixel mark inset by 4.
  const float side = std::min(r.w, r.h);
  const SDL_FRect box{r.x, r.y + (r.h - side) / 2, side, side};
  Fill(renderer, box, {240, 240, 240, 255});
  Outline(renderer, box, {40, 40, 40, 255});
  if (toggle.isOn()) Fill(renderer, {box.x + side * 0.2f, box.y + side * 0.2f, side * 0.6f, side * 0.6f}, {40, 150, 60, 255});
}

}  // namespace

std::filesystem::path FindUiFont() {
  const std::vector<std::filesystem::path> candidates{
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/TTF/DejaVuSans.ttf",
      "/usr/share/fonts/dejavu/DejaVuSans.ttf",
  };
  std::string looked;
  // The first path that exists wins, so the order of the list is the preference; the others are
  // gathered for the error message.
  for (const auto& path : candidates) {
    if (std::filesystem::exists(path)) return path;
    looked += "\n  " + path.string();
  }
  throw std::runtime_error("no UI font found (install fonts-dejavu-core); looked in:" + looked);
}

UiPainter::UiPainter(std::filesystem::path fontFile) : fontFile_(std::move(fontFile)) {
  // SDL_ttf is started only if it is not running yet, so several painters can exist at once; the
  // destructor closes fonts but leaves the library running.
  if (TTF_WasInit() == 0 && TTF_Init() != 0) throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
  // Opening one size now makes a bad font file fail at construction; later failures in FontOfSize
  // only leave a label out. The probe goes into the cache.
  TTF_Font* probe = TTF_OpenFont(fontFile_.c_str(), 14);
  if (!probe) throw std::runtime_error("cannot open the font " + fontFile_.string() + ": " + TTF_GetError());
  fonts_[14] = probe;
}

UiPainter::~UiPainter() {
  for (auto& [size, font] : fonts_) TTF_CloseFont(font);
}

TTF_Font* UiPainter::FontOfSize(int pixels) {
  // Clamping bounds the cache to 195 sizes, and requests beyond either end share that end's font.
  // A font that fails to open is returned as null and not stored, so the next request tries again.
  pixels = std::clamp(pixels, 6, 200);
  if (const auto it = fonts_.find(pixels); it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(fontFile_.c_str(), pixels);
  if (font) fonts_[pixels] = font;
  return font;
}

void UiPainter::Paint(SDL_Renderer& renderer, const Engine& engine) {
  SDL_SetRenderDrawBlendMode(&renderer, SDL_BLENDMODE_BLEND);
  // Root canvases (a HUD canvas may hang under a plain object) in sort order; at the same order,
  // in the order the scene made them.
  std::vector<const GameObject*> canvases;
  for (const GameObject* object : engine.objects())
    if (RootCanvasOf(*object) == object) canvases.push_back(object);
  std::stable_sort(canvases.begin(), canvases.end(), [](const GameObject* a, const GameObject* b) {
    return a->GetComponent<Canvas>()->sortingOrder < b->GetComponent<Canvas>()->sortingOrder;
  });
  for (const GameObject* root : canvases)
    PaintObject({renderer, engine, engine.screen().height, CanvasScale(engine, *root), {}}, *root);
}

void UiPainter::PaintObject(const Pass& parentPass, const GameObject& object) {
  // Leaving here also skips the children, so an inactive object hides its whole subtree.
  if (!object.activeInHierarchy() || !DrawnCanvas(object)) return;
  const UiRect laid = ScreenRectOf(parentPass.engine, object);
  Pass pass = parentPass;
  if (const Vector3 grow = object.transform().localScale; grow.x != 1 || grow.y != 1) {
    const RectTransform* layout = object.GetComponent<RectTransform>();
    const Vector2 pivot = layout ? layout->pivot : Vector2{0.5f, 0.5f};
    // The pivot is a fraction of the laid-out rectangle. With no parent scale, halving a panel
    // from 100 to 300 about its middle, 200, gives an offset of 100, so its edges land on 150 and
    // 250.
    pass.stretch = pass.stretch.ScaledAbout(
        {laid.xMin + (laid.xMax - laid.xMin) * pivot.x, laid.yMin + (laid.yMax - laid.yMin) * pivot.y}, grow.x, grow.y);
  }
  // Scaled down to nothing, it and all it holds are out of sight.
  if (ScaledAway(object)) return;
  const UiRect rect = pass.stretch.Apply(laid);
  const SDL_FRect r = ToSdl(rect, pass.screenHeight);
  const Button* button = object.GetComponent<Button>();
  // A disabled button is treated as no button at all: no outline, no button shade and no name
  // label. One that is merely not interactable is still drawn, under a grey veil.
  if (button && !button->enabled()) button = nullptr;

  // An image on the root canvas object itself is not painted, only those on objects below it.
  if (const Image* image = object.GetComponent<Image>(); image && image->enabled() && RootCanvasOf(object) != &object) {
    const float fill = std::clamp(image->fillAmount, 0.0f, 1.0f);
    const float turn = ScreenTurnOf(object);
    if (std::abs(turn) < kUnturned) {
      Fill(pass.renderer, {r.x, r.y, r.w * fill, r.h}, ShadeOf(*image, button != nullptr));
    } else {
      const RectTransform* layout = object.GetComponent<RectTransform>();
      // The pivot is taken again from the stretched rectangle, since the turn applies to what is
      // really on the screen.
      const Vector2 pivot = layout ? layout->pivot : Vector2{0.5f, 0.5f};
      FillTurned(pass.renderer, rect,
                 {rect.xMin + (rect.xMax - rect.xMin) * pivot.x, rect.yMin + (rect.yMax - rect.yMin) * pivot.y}, turn,
                 fill, ShadeOf(*image, button != nullptr), pass.screenHeight);
    }
  }
  if (button) {
    Outline(pass.renderer, r, {10, 10, 10, 220});
    if (!button->interactable) Fill(pass.renderer, r, {60, 60, 60, 150});
  }
  if (const Slider* slider = object.GetComponent<Slider>(); slider && slider->enabled()) PaintSlider(pass.renderer, *slider, r);
  if (const Toggle* toggle = object.GetComponent<Toggle>(); toggle && toggle->enabled()) PaintToggle(pass.renderer, *toggle, r);
  // Size 20 under a canvas scale of 1.5 and a stretch of 0.5 is drawn at 15; the absolute value
  // keeps it positive when a mirroring scale is in force. The button's name is used only when no
  // Text is found in it or below it, as a child's label would otherwise be drawn over the name.
  if (const Text* text = object.GetComponent<Text>(); text && text->enabled())
    PaintLabel(pass, text->text,
               static_cast<int>(std::lround(static_cast<float>(text->fontSize) * pass.scale * std::abs(pass.stretch.scaleY))),
               text->color, rect);
  else if (button && !object.GetComponentInChildren<Text>())
    PaintLabel(pass, object.name(),
               FittingSize(object.name(), static_cast<int>(std::lround(22 * pass.scale * std::abs(pass.stretch.scaleY))), r.w),
               Color::White(), rect);

  // Children come last, over this object's own parts, and inherit its stretch through the pass.
  for (const GameObject* child : object.children()) PaintObject(pass, *child);
}

UiRect UiPainter::Stretch::Apply(const UiRect& r) const {
  // A mirroring scale swaps the edges; the rectangle keeps its minimum first.
  const float x0 = offsetX + scaleX * r.xMin, x1 = offsetX + scaleX * r.xMax;
  const float y0 = offsetY + scaleY * r.yMin, y1 = offsetY + scaleY * r.yMax;
  return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

// Steps down by two until the line takes at most 94 percent of the width. A font that cannot be
// opened or measured counts as too wide. The search ends at 8 or just below even if the text still
// does not fit, and PaintLabel then wraps it; a starting size of 8 or less is returned untried.
int UiPainter::FittingSize(const std::string& text, int fontSize, float width) {
  for (; fontSize > 8; fontSize -= 2) {
    int w = 0;
    if (TTF_Font* font = FontOfSize(fontSize); font && TTF_SizeUTF8(font, text.c_str(), &w, nullptr) == 0 &&
                                               static_cast<float>(w) <= width * 0.94f)
      break;
  }
  return fontSize;
}

void UiPainter::PaintLabel(const Pass& pass, const std::string& text, int pixels, const Color& color,
                           const UiRect& rect) {
  PaintLabel(pass.renderer, pass.screenHeight, text, pixels, color, rect);
}

void UiPainter::PaintLabel(SDL_Renderer& renderer, int screenHeight, const std::string& text, int pixels,
                           const Color& color, const UiRect& rect) {
  if (text.empty() || color.a <= 0) return;
  TTF_Font* font = FontOfSize(pixels);
  if (!font) return;
  const SDL_FRect r = ToSdl(rect, screenHeight);
  // Held to one pixel or more, because SDL_ttf takes a wrap width of zero as no width limit.
  const Uint32 wrap = static_cast<Uint32>(std::max(1.0f, r.w));
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), ToSdl(color), wrap);
  if (!surface) return;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(&renderer, surface);
  if (texture) {
    // Centred in its rectangle, as the game's labels are laid out.
    const SDL_FRect at{r.x + (r.w - static_cast<float>(surface->w)) / 2, r.y + (r.h - static_cast<float>(surface->h)) / 2,
                       static_cast<float>(surface->w), static_cast<float>(surface->h)};
    SDL_RenderCopyF(&renderer, texture, nullptr, &at);
    SDL_DestroyTexture(texture);
  }
  // Reached whether or not the texture was made; the surface's size is needed for centring, so it
  // is kept until after the copy.
  SDL_FreeSurface(surface);
}

}  // namespace ms
