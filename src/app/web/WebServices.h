#pragma once
// The device services of the game in a browser. Links open in a new tab (https addresses only, see
// LinkOpener.h); sharing goes through the Web Share sheet where the browser has one, else the text
// is copied to the clipboard with a note on screen; the quit button leaves full screen, the nearest
// a page comes to sending itself to the background. Reachability is the browser's on-line state,
// the clock the phone's. The version and the app's identity stay with the headless services the
// game was started with.

#include <memory>
#include <string>

#include "platform/headless/HeadlessServices.h"
#include "platform/services/Services.h"

namespace ms {

class WebServices final : public Services {
 public:
  explicit WebServices(std::unique_ptr<HeadlessServices> device) : device_(std::move(device)) {}

  void Attach(Engine& engine) override { device_->Attach(engine); }
  void OpenURL(std::string_view url) override;
  void ShareText(std::string_view text) override;
  void MoveTaskToBack() override;
  NetworkReachability internetReachability() const override;
  std::string versionName() const override { return device_->versionName(); }
  std::string applicationIdentifier() const override { return device_->applicationIdentifier(); }
  LocalDateTime localNow() const override;
  std::int64_t utcNow() const override;

 private:
  std::unique_ptr<HeadlessServices> device_;
};

}  // namespace ms
