#pragma once
// What the frontend draws from: render settings, materials and cameras. Headless, they are data
// that tests and scenarios read; the desktop window draws the same values.

#include <array>
#include <map>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Physics.h"

namespace ms {

struct RenderSettings {
  Color ambientLight{0.2f, 0.2f, 0.2f, 1};
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1};
  float fogDensity = 0.01f;
};

struct Material {
  std::string name;
  Color color = Color::White();
  std::map<std::string, float, std::less<>> floats;  // shader parameters such as "_Power"
  void SetFloat(const std::string& parameter, float value) { floats[parameter] = value; }
  float GetFloat(const std::string& parameter) const {
    const auto it = floats.find(parameter);
    return it == floats.end() ? 0.0f : it->second;
  }
};

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

struct Rect {
  float x = 0, y = 0, width = 1, height = 1;
  friend bool operator==(const Rect&, const Rect&) = default;
};

class Camera final : public Component {
 public:
  float fieldOfView = 60;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
  std::uint32_t cullingMask = 0xFFFFFFFFu;
  std::array<float, 32> layerCullDistances{};  // 0 = the far plane
  Rect viewport{};                             // normalised viewport rectangle
  float depth = 0;

  // The ray from the camera's position through a point of its viewport ((0, 0) bottom left, (1, 1)
  // top right; z is not used), with the vertical field of view and the aspect of the camera's part
  // of the screen. Hit distances along it are distances from the eye.
  Ray ViewportPointToRay(Vector3 viewportPoint) const;
};

}  // namespace ms

namespace ms {

// The device screen as the game queries and changes it.
struct ScreenState {
  int width = 1080;
  int height = 2340;
  float dpi = 420;
  void SetResolution(int w, int h) {
    width = w;
    height = h;
  }
};

}  // namespace ms
