/*
 * Awake settles the native size first, because every later resolution is computed from it, and
 * then applies the size that suits the scene. Update averages the frame rate over short intervals
 * and, in gameplay, sums the time spent below the limit until StepDown is due. StepDown stores its
 * result in the preferences, where the next gameplay scene's Awake finds it. Every change of
 * resolution goes through Apply, which enforces the lower bound.
 */
#include "level/QualitySettingsAdjuster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "foundation/PrefKeys.h"
#include "platform/core/Engine.h"

namespace ms {

namespace {
// Factor of the native resolution and the counter stored for each step, by the counter's value.
// The stored counter names the next step after the first one and the step just taken after the
// others, so a new run that resumes from 0.8, 0.7 or 0.6 repeats that step first.
struct ResolutionStep {
  float factor;
  int storedCounter;
};
constexpr std::array<ResolutionStep, QualitySettingsAdjuster::kSteps> kStepTable{
    {{0.9f, 1}, {0.8f, 1}, {0.7f, 2}, {0.6f, 3}}};

// The product in 32-bit float arithmetic, as the resolution is computed on the device
// (720 x 0.7 gives 504, where double arithmetic would give 503).
int Scaled(float native, float factor) {
  const float product = native * factor;
  return static_cast<int>(std::floor(product));
}
}  // namespace

void QualitySettingsAdjuster::Awake() {
  PrefStore& prefs = engine().prefs();
  ScreenState& screen = engine().screen();
  // Later runs must read the stored size, since the live screen may already be reduced and would
  // otherwise be taken for the native one.
  if (prefs.HasKey(prefkeys::GotOriginals)) {
    screenWidth = static_cast<float>(prefs.GetInt(prefkeys::OriginalResolutionWidth, 0));
    screenHeight = static_cast<float>(prefs.GetInt(prefkeys::OriginalResolutionHeight, 0));
  } else {
    screenWidth = static_cast<float>(screen.width);
    screenHeight = static_cast<float>(screen.height);
    prefs.SetInt(prefkeys::OriginalResolutionWidth, screen.width);
    prefs.SetInt(prefkeys::OriginalResolutionHeight, screen.height);
    prefs.SetInt(prefkeys::GotOriginals, 1);
  }
  if (thisSceneType == SceneType::Gameplay) {
    UseOptimalResolution();
    const int stored = prefs.HasKey(prefkeys::ScreenResolutionCounter) ? prefs.GetInt(prefkeys::ScreenResolutionCounter, 0) : 0;
    // The upper bound of 4 is a valid state: all steps are taken and Update asks for no more.
    counter = std::clamp(stored, 0, kSteps);
    if (counter != stored) WarnOnce("stored resolution counter " + std::to_string(stored) + " is out of range; using " + std::to_string(counter));
  }
  if (thisSceneType == SceneType::Mainmenu) UseOriginalResolution();
}

void QualitySettingsAdjuster::Start() { engine().time().SetFixedDeltaTime(kFixedStep); }

void QualitySettingsAdjuster::Update() {
  const Clock& clock = engine().time();
  const float delta = clock.deltaTime();
  timeleft -= delta;
  // Game time is scaled, so dividing the scale by it gives the real rate: at half speed, a frame
  // of 0.01 game seconds took 0.02 real seconds and counts as 50. A zero delta must be kept out of
  // the division.
  if (delta > 0) accum += clock.timeScale() / delta;
  else intervalValid_ = false;  // game time stopped: this interval gives no rate
  ++frames;
  // The countdown starts at 0, so the first update closes a one-frame interval. After that an
  // interval lasts one second of game time by default.
  if (timeleft <= 0) {
    rateValid_ = intervalValid_ && frames > 0;
    if (rateValid_) currentFrameRate = accum / static_cast<float>(frames);
    ResetTimeLeft();
    accum = 0;
    frames = 0;
    intervalValid_ = true;
  }
  if (thisSceneType != SceneType::Gameplay || !rateValid_ || currentFrameRate >= kLowFrameRate) return;
  // Good intervals pause this sum but do not clear it, so separate slow spells add up to the 5
  // seconds.
  timer += delta;
  if (timer >= timerForFPS_Low) {
    timer = 0;
    if (counter <= kSteps - 1) StepDown();
  }
}

void QualitySettingsAdjuster::UseOptimalResolution() {
  const PrefStore& prefs = engine().prefs();
  // The width key alone marks a stored reduction. Without it the resolution stays as it is.
  if (!prefs.HasKey(prefkeys::ScreenResolutionWidth)) return;
  Apply(prefs.GetInt(prefkeys::ScreenResolutionWidth, 0), prefs.GetInt(prefkeys::ScreenResolutionHeight, 0));
}

void QualitySettingsAdjuster::UseOriginalResolution() {
  if (!engine().prefs().HasKey(prefkeys::GotOriginals)) return;
  Apply(static_cast<int>(screenWidth), static_cast<int>(screenHeight));
}

// Returns to the native size and forgets the reduction, so the steps begin again from 0.9.
// Deleting the width key is enough to stop UseOptimalResolution from applying the old size.
void QualitySettingsAdjuster::QualityChange() {
  PrefStore& prefs = engine().prefs();
  if (prefs.HasKey(prefkeys::GotOriginals)) {
    Apply(static_cast<int>(screenWidth), static_cast<int>(screenHeight));
    prefs.DeleteKey(prefkeys::ScreenResolutionWidth);
    prefs.DeleteKey(prefkeys::ScreenResolutionCounter);
  }
  counter = 0;
  timer = 0;
}

void QualitySettingsAdjuster::ResetTimeLeft() { timeleft = 1 / updateRate; }

// For a native height of 720 and counter 1, the factor 0.8 gives 576. The stored counter is 1
// while the running one moves on to 2, so the next step in this run uses 0.7.
void QualitySettingsAdjuster::StepDown() {
  if (counter < 0 || counter >= kSteps) return;
  const ResolutionStep& step = kStepTable[static_cast<std::size_t>(counter)];
  const int width = std::max(Scaled(screenWidth, step.factor), FloorWidth());
  const int height = std::max(Scaled(screenHeight, step.factor), FloorHeight());
  Apply(width, height);
  PrefStore& prefs = engine().prefs();
  prefs.SetInt(prefkeys::ScreenResolutionWidth, width);
  prefs.SetInt(prefkeys::ScreenResolutionHeight, height);
  prefs.SetInt(prefkeys::ScreenResolutionCounter, step.storedCounter);
  ++counter;
}

void QualitySettingsAdjuster::Apply(int width, int height) {
  // Without a usable native size the lower bounds would shrink to a single pixel, so nothing is
  // applied.
  if (screenWidth < 1 || screenHeight < 1) {
    WarnOnce("the recorded native resolution " + std::to_string(screenWidth) + " x " + std::to_string(screenHeight) +
             " is unusable; the resolution is left as it is");
    return;
  }
  // Sizes read from the preferences also pass here, so a stored height of 100 on a 720 native
  // screen is raised to 432.
  const int w = std::max(width, FloorWidth());
  const int h = std::max(height, FloorHeight());
  if (w != width || h != height)
    WarnOnce("resolution " + std::to_string(width) + " x " + std::to_string(height) + " is below the smallest step; using " +
             std::to_string(w) + " x " + std::to_string(h));
  engine().screen().SetResolution(w, h, false);
}

// The smallest step of the native size, and never less than one pixel.
int QualitySettingsAdjuster::FloorWidth() const { return std::max(1, Scaled(screenWidth, kSmallestFactor)); }
int QualitySettingsAdjuster::FloorHeight() const { return std::max(1, Scaled(screenHeight, kSmallestFactor)); }

// One flag covers all warnings of this component, so after the first message a different problem
// is no longer logged.
void QualitySettingsAdjuster::WarnOnce(const std::string& text) {
  if (warned_) return;
  warned_ = true;
  engine().log().Warning("QualitySettingsAdjuster on " + gameObject().name() + ": " + text);
}

const HandlerTable& QualitySettingsAdjuster::handlers() const {
  static const HandlerTable table = {
      MS_HANDLER(QualitySettingsAdjuster, UseOptimalResolution),
      MS_HANDLER(QualitySettingsAdjuster, UseOriginalResolution),
      MS_HANDLER(QualitySettingsAdjuster, QualityChange),
      MS_HANDLER(QualitySettingsAdjuster, ResetTimeLeft),
  };
  return table;
}

const FieldTable& QualitySettingsAdjuster::fields() const {
  static const FieldTable table = {
      MS_FIELD(QualitySettingsAdjuster, currentFrameRate),
      MS_FIELD(QualitySettingsAdjuster, timerForFPS_Low),
      MS_FIELD(QualitySettingsAdjuster, updateRate),
      MS_FIELD(QualitySettingsAdjuster, accum),
      MS_FIELD(QualitySettingsAdjuster, frames),
      MS_FIELD(QualitySettingsAdjuster, timeleft),
      MS_FIELD(QualitySettingsAdjuster, counter),
      MS_FIELD(QualitySettingsAdjuster, timer),
      MS_FIELD(QualitySettingsAdjuster, screenWidth),
      MS_FIELD(QualitySettingsAdjuster, screenHeight),
  };
  return table;
}

}  // namespace ms
