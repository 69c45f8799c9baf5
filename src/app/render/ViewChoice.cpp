/*
 * Reads the engine's current state afresh on each call and stores nothing. ViewCamera picks a
 * camera, and the other functions answer questions about a camera they are given. Visibility is
 * judged in two ways: a camera by the nearest canvas above it, a panel by all the canvases from
 * itself up to its root.
 */
#include "app/render/ViewChoice.h"

#include <algorithm>
#include <string>
#include <vector>

#include "kits/KitTags.h"
#include "platform/core/Engine.h"
#include "platform/core/Rendering.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Widgets.h"

namespace ms {

namespace {

// The search starts at the parent, so a canvas on the object itself does not count. Null means
// there is none above.
const GameObject* CanvasAbove(const GameObject& object) {
  for (const GameObject* o = object.parent(); o; o = o->parent())
    if (o->GetComponent<Canvas>()) return o;
  return nullptr;
}

bool UnderHiddenCanvas(const Camera& camera) {
  const GameObject* canvas = CanvasAbove(camera.gameObject());
  return canvas && !canvas->GetComponent<Canvas>()->enabled();
}

// One disabled canvas at any level hides the object, even if nearer ones are enabled.
bool ShownOnCanvas(const GameObject& object) {
  if (!object.activeInHierarchy() || ScaledAway(object)) return false;
  for (const GameObject* o = &object; o; o = o->parent())
    if (const Canvas* canvas = o->GetComponent<Canvas>(); canvas && !canvas->enabled()) return false;
  return true;
}

std::vector<const Camera*> CamerasShownByImages(const Engine& engine) {
  std::vector<const Camera*> shown;
  for (const RawImage* image : engine.FindObjectsOfType<RawImage>())
    if (const Camera* camera = image->camera.get()) shown.push_back(camera);
  return shown;
}

}  // namespace

const Camera* ViewCamera(const Engine& engine) {
  const std::vector<const Camera*> onImages = CamerasShownByImages(engine);
  const auto paintsScreen = [&](const Camera* camera) {
    return camera->isActiveAndEnabled() && !UnderHiddenCanvas(*camera) &&
           std::find(onImages.begin(), onImages.end(), camera) == onImages.end() &&
           (camera->clearFlags == CameraClearFlags::Skybox || camera->clearFlags == CameraClearFlags::SolidColor);
  };
  const Camera* main = engine.mainCamera();
  // The main camera is the starting choice and others must be strictly deeper to replace it, which
  // is how it wins a tie. Among other cameras of equal depth the first in the list stays.
  const Camera* best = main && paintsScreen(main) ? main : nullptr;
  for (const Camera* camera : engine.rendering().cameras())
    if (paintsScreen(camera) && (!best || camera->depth > best->depth)) best = camera;
  // With no camera painting the screen this falls back to the main one, which may be null.
  return best ? best : main;
}

float GreyscalePower(const Engine& engine, const Camera& camera) {
  const std::string path = camera.gameObject().path();
  float power = 0;
  for (const ImagePass& pass : engine.rendering().imagePasses()) {
    // Passes name their camera by its object path. The strongest one wins rather than the sum:
    // powers of 0.3 and 1.4 give 1.
    if (pass.camera != path) continue;
    const auto it = pass.parameters.find("_Power");
    if (it != pass.parameters.end()) power = std::max(power, std::clamp(it->second, 0.0f, 1.0f));
  }
  return power;
}

bool FirstPersonView(const Engine& engine, const Camera* camera) {
  return camera && camera == engine.mainCamera() && engine.FindWithTag(kittags::Player);
}

bool WorldCoveredByPanel(const Engine& engine, const Camera* camera) {
  const GameObject* viewCanvas = camera ? CanvasAbove(camera->gameObject()) : nullptr;
  const float width = static_cast<float>(engine.screen().width), height = static_cast<float>(engine.screen().height);
  for (const Image* image : engine.FindObjectsOfType<Image>()) {
    const GameObject& object = image->gameObject();
    const GameObject* canvas = RootCanvasOf(object);
    // No sprite and plain white is the same test by which UiLayer gives a panel its backdrop
    // shade. Buttons are left out.
    if (!canvas || canvas == &object || !image->enabled() || !image->sprite.empty() ||
        !(image->color == Color::White()) || object.GetComponent<Button>() || !ShownOnCanvas(object))
      continue;
    const UiRect rect = ScreenRectOf(engine, object);
    // Half a pixel of slack absorbs rounding in the layout: on a screen 1920 wide, a panel from
    // 0.4 to 1919.6 still covers it.
    if (rect.xMin > 0.5f || rect.yMin > 0.5f || rect.xMax < width - 0.5f || rect.yMax < height - 0.5f) continue;
    if (viewCanvas && canvas == RootCanvasOf(*viewCanvas)) continue;
    return true;
  }
  return false;
}

}  // namespace ms
