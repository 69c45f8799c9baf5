/*
 * Checks the desktop services against recording hooks, so no program is started, no clipboard is
 * touched and no window is moved. The services object owns a headless one and passes some
 * questions on to it, while links, sharing and minimising go out through the hooks. The hooks for
 * starting a program and copying text return an error message, with an empty string for success.
 * Time for the on-screen note comes from a hook as well, so tests move it by hand.
 */
#include "app/desktop/DesktopServices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace ms {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class DesktopServicesTest : public ::testing::Test {
 protected:
  DesktopServicesTest() {
    auto device = std::make_unique<HeadlessServices>();
    // Kept before the device is moved into the services, so a test can still change its settings.
    // The pointer is valid as long as services lives.
    headless = device.get();
    DesktopHooks hooks;
    hooks.startProgram = [this](const std::vector<std::string>& arguments) {
      started.push_back(arguments);
      // The failure text is read at the time of the call, so a test can set it after the fixture
      // is built.
      return startFailure;
    };
    hooks.copyToClipboard = [this](const std::string& text) {
      clipboard.push_back(text);
      return clipboardFailure;
    };
    hooks.minimiseWindow = [this] { ++minimised; };
    hooks.log = [this](const std::string& line) { log.push_back(line); };
    hooks.seconds = [this] { return now; };
    services = std::make_unique<DesktopServices>(std::move(device), std::move(hooks));
  }

  HeadlessServices* headless = nullptr;
  std::unique_ptr<DesktopServices> services;
  std::vector<std::vector<std::string>> started;
  std::vector<std::string> clipboard;
  std::vector<std::string> log;
  std::string startFailure, clipboardFailure;
  int minimised = 0;
  double now = 100;
};

TEST_F(DesktopServicesTest, AnHttpsAddressStartsTheOpenerWithItsArgumentVector) {
  services->OpenURL("https://quillory.example/privacy-policy");
  // The program and the address are separate arguments, so the address is never pasted into a
  // single command string.
  EXPECT_THAT(started, ElementsAre(ElementsAre("xdg-open", "https://quillory.example/privacy-policy")));
  EXPECT_THAT(log, IsEmpty());
}

TEST_F(DesktopServicesTest, AnyOtherAddressIsRefusedWithALogLineNamingItsScheme) {
  services->OpenURL("file:///etc/passwd");
  // The refusal has to come before the start hook is called, not after a failed attempt, so the
  // recorded list stays empty.
  EXPECT_THAT(started, IsEmpty());
  EXPECT_THAT(log, ElementsAre(HasSubstr("\"file\"")));
}

TEST_F(DesktopServicesTest, AnOpenerThatCannotStartIsLogged) {
  startFailure = "cannot start xdg-open: No such file or directory";
  services->OpenURL("https://quillory.example");
  EXPECT_THAT(log, ElementsAre(HasSubstr("cannot start xdg-open")));
}

// Sharing copies the text, empty text included, and the note stays up for a few seconds.
TEST_F(DesktopServicesTest, SharingCopiesToTheClipboardAndSaysSoForAFewSeconds) {
  EXPECT_EQ(services->note(), "");
  services->ShareText("https://play.google.com/store/apps/details?id=com.quillory.missionshooter");
  services->ShareText("");
  EXPECT_THAT(clipboard, ElementsAre("https://play.google.com/store/apps/details?id=com.quillory.missionshooter", ""));
  EXPECT_EQ(services->note(), DesktopServices::kCopiedNote);
  // The two moves land 0.1 seconds before and 0.1 seconds after the note's end, so a limit that is
  // off by more than that is caught on either side.
  now += DesktopServices::kNoteSeconds - 0.1;
  EXPECT_EQ(services->note(), DesktopServices::kCopiedNote);
  now += 0.2;
  EXPECT_EQ(services->note(), "");
}

TEST_F(DesktopServicesTest, AClipboardThatFailsSaysSoAndIsLogged) {
  clipboardFailure = "no clipboard";
  services->ShareText("text");
  // A failed copy still shows a note, but a different one, so the player is not told that the text
  // was copied.
  EXPECT_EQ(services->note(), DesktopServices::kNotCopiedNote);
  EXPECT_THAT(log, ElementsAre(HasSubstr("no clipboard")));
}

TEST_F(DesktopServicesTest, TheQuitButtonMinimisesTheWindow) {
  services->MoveTaskToBack();
  EXPECT_EQ(minimised, 1);
}

// The network switch and the app's identity are the headless services' (the tester keys set
// them); the clock is the computer's, its local time in its own zone.
TEST_F(DesktopServicesTest, TheClockIsTheComputersAndTheRestTheHeadlessServices) {
  // These are changed after the services were built, so the values must be asked of the headless
  // object on each call and not copied at construction.
  headless->reachability = NetworkReachability::NotReachable;
  headless->version = "2.5";
  EXPECT_EQ(services->internetReachability(), NetworkReachability::NotReachable);
  EXPECT_EQ(services->versionName(), "2.5");
  EXPECT_EQ(services->applicationIdentifier(), HeadlessServices::kDefaultIdentifier);

  const std::int64_t before = std::time(nullptr);
  const std::int64_t utc = services->utcNow();
  const LocalDateTime local = services->localNow();
  // The clock is read before, then utc, then local, so each reading may not be earlier than the
  // one before it. The 5 seconds leave room for a slow machine.
  EXPECT_GE(utc, before);
  EXPECT_LE(utc, before + 5);
  EXPECT_GE(UnixSeconds(local), utc);
  EXPECT_LE(UnixSeconds(local), utc + 5);
  std::tm parts{};
  // The zone is looked up for the very instant that local describes. Asking for the current time
  // again could give another hour if the hour turned between the calls.
  const std::time_t at = static_cast<std::time_t>(UnixSeconds(local));
  localtime_r(&at, &parts);
  // tm_gmtoff counts seconds east of UTC, so dividing by 60 gives minutes: 19800 becomes 330.
  EXPECT_EQ(local.utcOffsetMinutes, parts.tm_gmtoff / 60);
  EXPECT_EQ(local.hour, parts.tm_hour);
}

}  // namespace
}  // namespace ms
