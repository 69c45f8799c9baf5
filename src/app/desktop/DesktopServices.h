#pragma once
// The device services of the desktop game. Links open in the user's browser through the desktop's
// opener (https addresses only, see LinkOpener.h); sharing copies the text to the clipboard and
// says so on screen for a few seconds; the quit button minimises the window, as a phone sends the
// app to the background. The clock is the computer's, so timers run on between sessions. The
// network switch, the version and the app's identity stay with the headless services the game was
// started with (the window's tester keys work on those).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/HeadlessServices.h"
#include "platform/services/Services.h"

struct SDL_Window;

namespace ms {

// What the services do on the desktop, injectable in tests.
struct DesktopHooks {
  // Starts a program from its argument vector, no shell between; why it could not, or empty.
  std::function<std::string(const std::vector<std::string>& arguments)> startProgram;
  // Puts the text on the clipboard; why it could not, or empty.
  std::function<std::string(const std::string& text)> copyToClipboard;
  std::function<void()> minimiseWindow;
  std::function<void(const std::string& line)> log;
  // Seconds on a steady clock, for how long a note stays up.
  std::function<double()> seconds;
};

// The hooks of the play window: the opener started as a detached process, SDL's clipboard, the
// window (once open) minimised, the log on standard error.
DesktopHooks WindowHooks(SDL_Window* const& window);

class DesktopServices final : public Services {
 public:
  static constexpr double kNoteSeconds = 3;
  static constexpr const char* kCopiedNote = "Copied to the clipboard";
  static constexpr const char* kNotCopiedNote = "Could not copy to the clipboard";

  DesktopServices(std::unique_ptr<HeadlessServices> device, DesktopHooks hooks)
      : device_(std::move(device)), hooks_(std::move(hooks)) {}

  // The headless services behind are attached as in the headless host; the clock this host
  // answers with is the computer's all the same.
  void Attach(Engine& engine) override { device_->Attach(engine); }
  void OpenURL(std::string_view url) override;
  void ShareText(std::string_view text) override;
  void MoveTaskToBack() override { hooks_.minimiseWindow(); }
  NetworkReachability internetReachability() const override { return device_->internetReachability(); }
  std::string versionName() const override { return device_->versionName(); }
  std::string applicationIdentifier() const override { return device_->applicationIdentifier(); }
  LocalDateTime localNow() const override;
  std::int64_t utcNow() const override;

  // The note the window shows over the game now; empty when none is up.
  std::string note() const;

 private:
  void ShowNote(std::string text);

  std::unique_ptr<HeadlessServices> device_;
  DesktopHooks hooks_;
  std::string note_;
  double noteUntil_ = 0;
};

}  // namespace ms
