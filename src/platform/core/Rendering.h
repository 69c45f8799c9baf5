#pragma once
// What the frontend draws from: render settings, materials and cameras. Headless, they are data
// that tests and scenarios read; the desktop window draws the same values.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/Physics.h"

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

  // Registered with the engine's render world while it exists, so the frame can find its cameras.
  void Awake() override;
  void OnDestroy() override;

  // How far objects of `layer` are drawn: its own cull distance when one is set (above 0) and
  // nearer than the far plane, otherwise the far plane.
  float CullDistance(int layer) const;

  // The ray from the camera's position through a point of its viewport ((0, 0) bottom left, (1, 1)
  // top right; z is not used), with the vertical field of view and the aspect of the camera's part
  // of the screen. Hit distances along it are distances from the eye.
  Ray ViewportPointToRay(Vector3 viewportPoint) const;

 private:
  // tan(fieldOfView / 2), worked out again only when the field of view changes: the occlusion
  // sweep asks for dozens of rays a frame through the same lens.
  mutable float tanHalfFov_ = 0;
  mutable float tanHalfFovOf_ = -1;  // the field of view it was worked out for
};

}  // namespace ms

namespace ms {

// The device screen as the game queries and changes it: the resolution the game draws at (the
// phone scales it up to the panel), whether it fills the screen, and the panel's density. The
// headless host sets them like a device profile; the desktop window sizes itself from them.
struct ScreenState {
  int width = 1080;
  int height = 2340;
  float dpi = 420;
  bool fullScreen = true;
  int resolutionChanges = 0;  // how often the game changed the resolution in this run

  void SetResolution(int w, int h) {
    width = w;
    height = h;
  }
  // The game's change of resolution, as it asks for it at run time.
  void SetResolution(int w, int h, bool fullScreenMode) {
    SetResolution(w, h);
    fullScreen = fullScreenMode;
    ++resolutionChanges;
  }
};

// A full-screen image pass: a camera's picture copied to the output through a material. Recorded
// headless with the material's parameters as they stood; the desktop window applies it.
struct ImagePass {
  std::string camera;  // the camera's object path
  std::shared_ptr<Material> material;
  std::map<std::string, float, std::less<>> parameters;
};

// A line drawn for the developer, for this frame only.
struct DebugLine {
  Vector3 start;
  Vector3 end;
  Color color;
};

// What the frame draws besides the objects: its cameras, the image passes run after them and
// the developer's debug lines. Passes and lines start empty each frame.
class RenderWorld {
 public:
  // Every camera awake and not destroyed, in the order they woke.
  const std::vector<Camera*>& cameras() const { return cameras_; }
  // Records a pass over `camera`'s picture through `material` for this frame.
  void Blit(const Camera& camera, std::shared_ptr<Material> material);
  const std::vector<ImagePass>& imagePasses() const { return passes_; }
  void DrawRay(Vector3 start, Vector3 direction, Color color);
  const std::vector<DebugLine>& debugLines() const { return lines_; }
  void BeginFrame();

 private:
  friend class Camera;
  std::vector<Camera*> cameras_;
  std::vector<ImagePass> passes_;
  std::vector<DebugLine> lines_;
};

}  // namespace ms
