#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <optional>
#include <thread>
#include <unistd.h>

#include "app/Commands.h"
#include "app/GameSession.h"
#include "app/RunOutput.h"
#include "platform/DataDirectory.h"

namespace ms {

namespace {

std::atomic<bool> interrupted{false};

extern "C" void OnInterrupt(int) { interrupted = true; }

struct RunOptions {
  std::optional<double> seconds;
  bool fast = false;
  std::string dataDirectory;
  std::string appVersion = HeadlessServices::kDefaultVersion;
};

int Run(const RunOptions& options) {
  SessionOptions sessionOptions;
  sessionOptions.versionName = options.appVersion;
  sessionOptions.analyticsFile = true;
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

  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);
  try {
    session->Boot();

    using WallClock = std::chrono::steady_clock;
    const auto wallStart = WallClock::now();
    while (!interrupted && (!options.seconds || engine.time().realTime() + 1e-9 < *options.seconds)) {
      engine.Step();
      if (!options.fast) {
        const auto due = wallStart + std::chrono::duration<double>(engine.time().realTime());
        std::this_thread::sleep_until(std::chrono::time_point_cast<WallClock::duration>(due));
      }
    }
  } catch (const SceneBuildError& e) {
    std::cerr << "missionshooter: " << e.what() << '\n';
    return 1;
  }
  output.Line(interrupted ? "interrupted; writing the store and stopping" : "run finished");
  session.reset();  // flushes the store before the process exits
  return 0;
}

}  // namespace

void AddRunCommand(CLI::App& app, int& exitCode) {
  auto options = std::make_shared<RunOptions>();
  auto* command = app.add_subcommand("run", "Run the game headless from the boot scene, printing what happens");
  command->add_option("--seconds", options->seconds, "Stop after this many seconds of game-clock real time")
      ->check(CLI::PositiveNumber);
  command->add_flag("--fast", options->fast, "Run on virtual time as fast as the CPU allows");
  command->add_option("--data-dir", options->dataDirectory, "Folder of the store and the game's files");
  command->add_option("--app-version", options->appVersion, "The app's version name")->capture_default_str();
  command->callback([options, &exitCode] { exitCode = Run(*options); });
}

}  // namespace ms
