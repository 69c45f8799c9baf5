#pragma once
// Lowers the screen resolution a step at a time while the measured frame rate stays low in a
// mission, and remembers the reduction across runs; the main menu always draws at the native
// resolution. The native resolution is recorded once, the first time the game runs.

#include "platform/core/Component.h"
#include "platform/core/Fields.h"

namespace ms {

enum class SceneType { Mainmenu = 0, Gameplay = 1 };

class QualitySettingsAdjuster final : public Component {
 public:
  static constexpr float kLowFrameRate = 25;
  static constexpr float kFixedStep = 0.0334f;  // about 30 physics steps a second, the game's frame rate
  static constexpr int kSteps = 4;
  static constexpr float kSmallestFactor = 0.6f;

  SceneType thisSceneType = SceneType::Mainmenu;
  float currentFrameRate = 0;  // of the last finished measuring interval
  float timerForFPS_Low = 5;   // seconds of low frame rate before the next step down
  float updateRate = 1;        // measuring intervals per second
  float accum = 0;
  int frames = 0;
  float timeleft = 0;
  int counter = 0;             // resolution steps taken, 0 to 4
  float timer = 0;             // game time spent below the low frame rate, summed
  float screenWidth = 0;       // the native resolution
  float screenHeight = 0;

  void Awake() override;
  void Start() override;
  void Update() override;

  void UseOptimalResolution();
  void UseOriginalResolution();
  void QualityChange();
  void ResetTimeLeft();

  const HandlerTable& handlers() const override;
  const FieldTable& fields() const override;

 private:
  void StepDown();
  // Applies a resolution, never below the smallest step of the native one.
  void Apply(int width, int height);
  int FloorWidth() const;
  int FloorHeight() const;
  void WarnOnce(const std::string& text);

  bool intervalValid_ = true;  // no frame of the running interval had game time stopped
  bool rateValid_ = true;      // the last finished interval gave a usable rate
  bool warned_ = false;
};

}  // namespace ms
