#include "app/WorldView.h"

#include <algorithm>
#include <cmath>

#include "kits/BodyPart.h"
#include "kits/EnemyDamage.h"
#include "kits/KitTags.h"
#include "platform/physics/Collider.h"
#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"

namespace ms {

namespace {

// The light the solids are shaded by, besides the ambient colour: the sun, high and to one side.
const Vector3 kSun = Vector3{0.4f, 0.8f, -0.45f}.Normalized();
constexpr float kSunStrength = 0.6f;

// An enemy's body keeps its colour once dead (its parts are untagged then), so a fallen one is
// still seen for what it is.
bool IsEnemyBody(const GameObject& object) {
  return object.GetComponent<EnemyDamage>() || object.GetComponent<BodyPart>();
}

Color SurfaceColorOf(const GameObject& object) {
  if (IsEnemyBody(object) || (kittags::IsShootable(object.tag()) && object.tag() != kittags::Metal))
    return {0.62f, 0.24f, 0.18f, 1};
  if (object.tag() == kittags::Metal) return {0.45f, 0.5f, 0.56f, 1};
  return {0.72f, 0.7f, 0.64f, 1};
}

Color Mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

std::uint32_t Pack(const Color& c) {
  const auto channel = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return 0xFF000000u | channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

// How much of the greyscale pass applies this frame (its material's `_Power`), 0 without one.
float GreyscalePower(const Engine& engine, const Camera& camera) {
  const std::string path = camera.gameObject().path();
  float power = 0;
  for (const ImagePass& pass : engine.rendering().imagePasses()) {
    if (pass.camera != path) continue;
    const auto it = pass.parameters.find("_Power");
    if (it != pass.parameters.end()) power = std::max(power, std::clamp(it->second, 0.0f, 1.0f));
  }
  return power;
}

// A camera hung under a canvas is that screen's view (the lose screen's look over the arena): it is
// seen only while the canvas is shown, though the scene keeps the canvas's object active.
bool UnderHiddenCanvas(const Camera& camera) {
  for (const GameObject* o = camera.gameObject().parent(); o; o = o->parent())
    if (const Canvas* canvas = o->GetComponent<Canvas>()) return !canvas->enabled();
  return false;
}

// The camera the player sees through: of the enabled cameras that paint the whole screen (clear it
// to a colour or the sky), the one of greatest depth, the main camera at equal depth. So a
// cutscene's, a bullet's or the lose screen's camera covers the player's while it is on.
const Camera* ViewCamera(const Engine& engine) {
  const Camera* best = engine.mainCamera();
  for (const Camera* camera : engine.rendering().cameras()) {
    if (!camera->isActiveAndEnabled() || UnderHiddenCanvas(*camera)) continue;
    if (camera->clearFlags != CameraClearFlags::Skybox && camera->clearFlags != CameraClearFlags::SolidColor) continue;
    if (!best || camera->depth > best->depth) best = camera;
  }
  return best;
}

void DrawCrosshairAndWeapon(WorldPicture& picture) {
  const int w = picture.width, h = picture.height;
  const auto put = [&](int x, int y, std::uint32_t c) {
    if (x >= 0 && y >= 0 && x < w && y < h) picture.pixels[static_cast<std::size_t>(y * w + x)] = c;
  };
  const int arm = std::max(2, h / 40);
  for (int d = -arm; d <= arm; ++d) {
    put(w / 2 + d, h / 2, 0xFFFFFFFFu);
    put(w / 2, h / 2 + d, 0xFFFFFFFFu);
  }
  // The gun in hand: a dark barrel rising from the lower right towards the middle.
  for (int y = h * 3 / 4; y < h; ++y) {
    const int reach = (y - h * 3 / 4) * w / (2 * h);
    for (int x = w * 5 / 8 + reach; x < w * 5 / 8 + reach + w / 14; ++x) put(x, y, 0xFF22262Bu);
  }
}

}  // namespace

bool DrawWorld(const Engine& engine, int width, int height, WorldPicture& picture) {
  const Camera* camera = ViewCamera(engine);
  if (!camera || width <= 0 || height <= 0) return false;
  picture.width = width;
  picture.height = height;
  picture.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);

  const RenderSettings& render = engine.renderSettings();
  const Color sky = render.fog ? render.fogColor : camera->backgroundColor;
  // Beyond the distance where the fog leaves less than a shade of a surface, only fog is seen:
  // rays stop there, which keeps a frame of them cheap in the open arenas.
  const float fogLimit = render.fog && render.fogDensity > 0 ? std::sqrt(std::log(255.0f)) / render.fogDensity : camera->farClipPlane;
  const float far = std::min(camera->farClipPlane, fogLimit);
  const float grey = GreyscalePower(engine, *camera);
  // The rays of the pixels, stepped across the viewport from the camera's own corner rays.
  const Ray topLeft = camera->ViewportPointToRay({0, 1, 0});
  const Vector3 origin = topLeft.origin;
  const Vector3 corner = topLeft.direction;
  const Vector3 right = (camera->ViewportPointToRay({1, 1, 0}).direction - corner) * (1.0f / static_cast<float>(width));
  const Vector3 up = (corner - camera->ViewportPointToRay({0, 0, 0}).direction) * (1.0f / static_cast<float>(height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Ray ray{origin, corner + right * (static_cast<float>(x) + 0.5f) - up * (static_cast<float>(y) + 0.5f)};
      Color c = sky;
      if (const auto hit = engine.physics().Raycast(ray, far, camera->cullingMask)) {
        const Color base = SurfaceColorOf(hit->collider->gameObject());
        const float sun = std::max(0.0f, hit->normal.Dot(kSun)) * kSunStrength;
        c = {base.r * (render.ambientLight.r + sun), base.g * (render.ambientLight.g + sun),
             base.b * (render.ambientLight.b + sun), 1};
        if (render.fog) {
          // Exponential squared fog: what is left of the surface after `distance` metres.
          const float seen = std::exp(-std::pow(render.fogDensity * hit->distance, 2.0f));
          c = Mix(render.fogColor, c, seen);
        }
      }
      if (grey > 0) {
        const float luma = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
        c = Mix(c, {luma, luma, luma, 1}, grey);
      }
      picture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] = Pack(c);
    }
  }
  // The gun and the sight are the player's: not over a cutscene's or the lose screen's view.
  if (camera == engine.mainCamera() && engine.FindWithTag(kittags::Player)) DrawCrosshairAndWeapon(picture);
  return true;
}

}  // namespace ms
