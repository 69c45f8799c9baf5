/*
 * Runs the game headless until a time limit or a signal ends it. The parser fills RunOptions, from
 * which Run builds a session, boots it and steps the engine frame by frame. The signal handler
 * shares just one flag with that loop, so an interrupted run leaves between frames and goes
 * through the same saving and closing as a finished one. The exit status is settled last, from the
 * save result and the count of logged errors.
 */
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string_view>
#include <utility>
#include <thread>
#include <unistd.h>

#include "app/Commands.h"
#include "app/GameSession.h"
#include "app/OptionChecks.h"
#include "app/RunOutput.h"
#include "platform/store/DataDirectory.h"

namespace ms {

namespace {

std::atomic<bool> interrupted{false};

// A signal can arrive in the middle of any operation, so the handler does nothing but set the
// flag.
extern "C" void OnInterrupt(int) { interrupted = true; }

// The device's phone held as a shooter is played: on its side, its long edge across.
std::string LandscapePhone() {
  const ScreenState phone;
  // Taking the larger side first gives landscape whichever way the default is held: 1080 by 1920
  // becomes 1920x1080.
  return fmt::format("{}x{}", std::max(phone.width, phone.height), std::min(phone.width, phone.height));
}

struct RunOptions {
  std::optional<double> seconds;
  bool fast = false;
  std::string dataDirectory;
  std::string appVersion = HeadlessServices::kDefaultVersion;
  std::string screen = LandscapePhone();  // "WIDTHxHEIGHT"
  float dpi = ScreenState{}.dpi;
};

// "1280x720" as a resolution; nullopt unless both sides are whole numbers from 1 to 16384.
std::optional<std::pair<int, int>> ParseResolution(const std::string& text) {
  // Splits at the first x, so in 1280x720x2 the height is read from 720x2 and refused.
  const auto x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  const auto side = [](std::string_view digits) -> std::optional<int> {
    int value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Parsing stops at the first character that is not a digit, so the end must be checked as
    // well: 720p would otherwise pass as 720. Empty text and numbers too large for an int come
    // back as errors.
    if (ec != std::errc{} || end != digits.data() + digits.size() || value < 1 || value > 16384) return std::nullopt;
    return value;
  };
  const auto width = side(std::string_view(text).substr(0, x));
  const auto height = side(std::string_view(text).substr(x + 1));
  if (!width || !height) return std::nullopt;
  return std::make_pair(*width, *height);
}

int Run(const RunOptions& options) {
  SessionOptions sessionOptions;
  sessionOptions.versionName = options.appVersion;
  sessionOptions.analyticsFile = true;
  // Text that does not parse leaves the session's default screen; the option's own check refuses
  // it earlier on the command line.
  if (const auto resolution = ParseResolution(options.screen)) sessionOptions.screen.SetResolution(resolution->first, resolution->second);
  sessionOptions.screen.dpi = options.dpi;
  // Optional so that it can be constructed inside the try block, used after it, and destroyed at a
  // chosen point below.
  std::optional<GameSession> session;
  try {
    sessionOptions.dataDirectory =
        options.dataDirectory.empty() ? DefaultDataDirectory() : std::filesystem::path(options.dataDirectory);
    session.emplace(sessionOptions);
  } catch (const std::exception& e) {
    std::cerr << "missionshooter: " << e.what() << '\n';
    return 1;
  }
  Engine& engine = session->engine();
  engine.log().SetKeepLines(false);  // an unattended run would otherwise grow without end
  RunOutput output(engine, std::cout, isatty(STDOUT_FILENO) != 0);
  int errors = 0;
  // The comparison adds one for an error line and zero for any other.
  engine.log().AddListener([&errors](const LogLine& line) { errors += line.level == LogLevel::Error; });

  // Installed before Boot, so a signal during booting is noticed at the loop's first test and the
  // run still saves.
  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);
  try {
    session->Boot();

    using WallClock = std::chrono::steady_clock;
    const auto wallStart = WallClock::now();
    // The small margin absorbs rounding in the summed clock: with a limit of 1 second, a clock at
    // 0.9999999999 counts as done instead of running one more frame. Without a limit, only a
    // signal ends the loop.
    while (!interrupted && (!options.seconds || engine.time().realTime() + 1e-9 < *options.seconds)) {
      engine.Step();
      if (!options.fast) {
        // Measured from the start of the run, not from the previous frame, so oversleeping does
        // not add up. When a frame is late, its due time has already passed and the sleep returns
        // at once, letting the run catch up.
        const auto due = wallStart + std::chrono::duration<double>(engine.time().realTime());
        std::this_thread::sleep_until(std::chrono::time_point_cast<WallClock::duration>(due));
      }
    }
  } catch (const SceneBuildError& e) {
    // A scene that cannot be built ends the run here, without the explicit save below.
    std::cerr << "missionshooter: " << e.what() << '\n';
    return 1;
  }
  output.Line(interrupted ? "interrupted; writing the store and stopping" : "run finished");
  // Must come before the reset, which destroys the session that does the saving.
  const bool saved = session->SaveEverything();
  // Closed before the error count is read, so errors logged while closing also affect the status.
  session.reset();
  // A run that lost progress or met an error did not go well, whatever it printed.
  if (!saved) {
    std::cerr << "missionshooter: the store could not be written to " << sessionOptions.dataDirectory.string()
              << "; the last frames of the run are lost\n";
    return 1;
  }
  if (errors > 0) {
    std::cerr << "missionshooter: the game logged " << errors << (errors == 1 ? " error" : " errors") << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

void AddRunCommand(CLI::App& app, int& exitCode) {
  // The callback keeps its own share of the options, since it runs after this function has
  // returned.
  auto options = std::make_shared<RunOptions>();
  auto* command = app.add_subcommand("run", "Run the game headless from the boot scene, printing what happens");
  // Stays empty when not given, which Run takes as no time limit.
  command->add_option("--seconds", options->seconds, "Stop after this many seconds of game-clock real time")
      ->check(option_checks::PositiveNumber());
  command->add_flag("--fast", options->fast, "Run on virtual time as fast as the CPU allows");
  command->add_option("--data-dir", options->dataDirectory, "Folder of the store and the game's files")
      ->check(option_checks::DataFolder());
  command->add_option("--app-version", options->appVersion, "The app's version name")
      ->capture_default_str()
      ->check(option_checks::NotEmpty());
  command
      ->add_option("--screen", options->screen,
                   "The device's screen resolution, WIDTHxHEIGHT; a phone on its side, as a shooter is played, unless "
                   "given upright")
      ->capture_default_str()
      ->check(CLI::Validator(
          [](std::string& text) { return ParseResolution(text) ? std::string() : "expected WIDTHxHEIGHT, such as 1280x720"; },
          "WIDTHxHEIGHT"));
  command->add_option("--dpi", options->dpi, "The screen's density in dots per inch")
      ->capture_default_str()
      ->check(option_checks::Number(1, 2000));
  command->callback([options, &exitCode] { exitCode = Run(*options); });
}

}  // namespace ms
