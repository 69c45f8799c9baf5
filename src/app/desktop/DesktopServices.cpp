/*
 * Each request from the game goes out through a replaceable hook, and failures come back as text,
 * empty meaning success. A failed link is only logged, while sharing also puts up a note that the
 * window polls each frame until it expires.
 */
#include "app/desktop/DesktopServices.h"

#include <SDL.h>

#include <chrono>
#include <iostream>

#include "app/LinkOpener.h"
#include "app/SystemClock.h"
#include "app/desktop/DetachedProcesses.h"

namespace ms {

// The hooks keep a reference to the caller's pointer, so they can be made before the window opens,
// but that variable must outlive them.
DesktopHooks WindowHooks(SDL_Window* const& window) {
  DesktopHooks hooks;
  // Shared ownership, because std::function needs a copyable callable and DetachedProcesses cannot
  // be copied.
  hooks.startProgram = [processes = std::make_shared<DetachedProcesses>()](const std::vector<std::string>& arguments) {
    return processes->Start(arguments);
  };
  hooks.copyToClipboard = [](const std::string& text) -> std::string {
    if (SDL_SetClipboardText(text.c_str()) != 0) return SDL_GetError();
    return {};
  };
  hooks.minimiseWindow = [&window] {
    if (window) SDL_MinimizeWindow(window);
  };
  hooks.log = [](const std::string& line) { std::cerr << "missionshooter play: " << line << '\n'; };
  hooks.seconds = [] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  };
  return hooks;
}

void DesktopServices::OpenURL(std::string_view url) {
  if (const auto refusal = WhyNotOpened(url)) {
    hooks_.log(*refusal);
    return;
  }
  if (const std::string failure = hooks_.startProgram(OpenerArguments(url)); !failure.empty())
    hooks_.log("cannot open the link: " + failure);
}

void DesktopServices::ShareText(std::string_view text) {
  const std::string failure = hooks_.copyToClipboard(std::string(text));
  if (failure.empty()) {
    ShowNote(kCopiedNote);
    return;
  }
  hooks_.log("cannot copy the shared text to the clipboard: " + failure);
  ShowNote(kNotCopiedNote);
}

void DesktopServices::ShowNote(std::string text) {
  note_ = std::move(text);
  // A new note replaces the old and restarts the time: set at second 10, it is gone at 13.
  noteUntil_ = hooks_.seconds() + kNoteSeconds;
}

std::string DesktopServices::note() const { return hooks_.seconds() < noteUntil_ ? note_ : std::string(); }

std::int64_t DesktopServices::utcNow() const { return SystemUtcNow(); }

LocalDateTime DesktopServices::localNow() const { return SystemLocalNow(); }

}  // namespace ms
