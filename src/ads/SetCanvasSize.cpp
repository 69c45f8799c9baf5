/*
 * Copies the screen's current width and height, converted to float, into the scaler that Start or
 * another caller passes in.
 */
#include "ads/SetCanvasSize.h"

#include "platform/core/Engine.h"

namespace ms {

void SetCanvasSize::Start() { ToScreen(engine(), CanvasScalar.get()); }

void SetCanvasSize::ToScreen(Engine& engine, CanvasScaler* scaler) {
  if (!scaler) return;
  const ScreenState& screen = engine.screen();
  scaler->referenceResolution = Vector2{static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

}  // namespace ms
