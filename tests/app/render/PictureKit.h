#pragma once
// What the renderer's picture tests share: pictures of an engine drawn off screen, and the small
// scenes they look at (an eye at a player's height, a soldier standing before it).

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "app/glhost/OffscreenContext.h"
#include "app/glhost/SystemFont.h"
#include "app/render/FrameRenderer.h"
#include "kits/EnemyDamage.h"
#include "kits/EnemyFall.h"
#include "platform/core/Engine.h"
#include "platform/core/Rendering.h"
#include "platform/physics/Collider.h"
#include "platform/ui/UiRect.h"

namespace ms::picturekit {

inline int R(std::uint32_t p) { return static_cast<int>(p >> 16 & 0xFF); }
inline int G(std::uint32_t p) { return static_cast<int>(p >> 8 & 0xFF); }
inline int B(std::uint32_t p) { return static_cast<int>(p & 0xFF); }
inline int Distance(std::uint32_t a, std::uint32_t b) {
  return std::abs(R(a) - R(b)) + std::abs(G(a) - G(b)) + std::abs(B(a) - B(b));
}

// One drawn frame: 0xAARRGGBB, rows from the top, with what the renderer made of the world.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  bool seen = false;         // a camera drew the world
  bool firstPerson = false;  // the gun in hand was drawn

  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
  // Pixels of a screen rectangle (origin bottom left) that pass `test`.
  template <class Test>
  int CountIn(const UiRect& r, Test&& test) const {
    int n = 0;
    for (int y = std::max(0, height - static_cast<int>(r.yMax)); y < std::min(height, height - static_cast<int>(r.yMin)); ++y)
      for (int x = std::max(0, static_cast<int>(r.xMin)); x < std::min(width, static_cast<int>(r.xMax)); ++x)
        n += test(at(x, y)) ? 1 : 0;
    return n;
  }
};

class Pictures {
 public:
  Pictures(int width, int height) : context_(width, height) {}
  Picture Draw(const Engine& engine) {
    renderer_.Draw(engine, context_.width(), context_.height());
    return {context_.width(), context_.height(), context_.ReadPixels(), renderer_.lastWorld().seen,
            renderer_.lastWorld().firstPerson};
  }
  const WorldFrame& world() const { return renderer_.lastWorld(); }

 private:
  OffscreenContext context_;
  FrameRenderer renderer_{LoadSystemFont()};
};

// The main camera at a player's eye height over the origin, looking down +z.
inline Camera& EyeCamera(Engine& engine) {
  GameObject& eye = engine.CreateObject("Eye");
  eye.SetTag("MainCamera");
  eye.transform().localPosition = {0, 1.6f, 0};
  return eye.AddComponent<Camera>();
}

// A soldier `distance` metres ahead of the origin, facing it, with its fall when it dies.
inline EnemyDamage& SoldierAhead(Engine& engine, float distance) {
  GameObject& body = engine.CreateObject("Enemy");
  body.transform().localPosition = {0, 0, distance};
  body.transform().LookAt({0, 0, 0});
  CapsuleCollider& shape = body.AddComponent<CapsuleCollider>();
  shape.radius = 0.4f;
  shape.height = 1.8f;
  shape.center = {0, 0.9f, 0};
  body.AddComponent<EnemyFall>();
  return body.AddComponent<EnemyDamage>();
}

}  // namespace ms::picturekit
