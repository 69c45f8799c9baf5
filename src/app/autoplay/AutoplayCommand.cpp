/*
 * Turns the command line of the autoplay command into settings, runs the bot and writes out what
 * it leaves behind. The output paths are checked before the run, so that a long run is not lost to
 * a bad path. The summary and the path of the replay log are printed before the files are written.
 * The exit status is 2 for an unusable output path, 1 for an error or a broken run, and 0
 * otherwise, also when the run was interrupted.
 */
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <limits>
#include <unistd.h>

#include "app/Commands.h"
#include "app/OptionChecks.h"
#include "app/autoplay/AutoplayRun.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/DataDirectory.h"

namespace ms {

namespace {

std::atomic<bool> interrupted{false};

// Does nothing but set the flag, as little else is allowed in a signal handler. The run reads it
// before each frame and ends in order, so the summary and the log are still written.
extern "C" void OnAutoplayInterrupt(int) { interrupted = true; }

struct AutoplayCommandOptions {
  AutoplaySettings settings;
  std::string mode = "both";
  std::string dataDirectory;
  std::string json;
  std::string replayLog;  // empty: autoplay.replay in the data folder
};

// The log goes where it was asked to, else into the folder the game played in, else the player's
// data folder; never into whatever folder the command was started from.
std::filesystem::path ReplayLogPath(const AutoplayCommandOptions& command) {
  if (!command.replayLog.empty()) return command.replayLog;
  if (!command.dataDirectory.empty()) return std::filesystem::path(command.dataDirectory) / "autoplay.replay";
  // Without a data folder the run plays in a temporary one that is removed at its end, so the log
  // cannot stay there.
  const std::filesystem::path folder = DefaultDataDirectory();
  PrepareDataDirectory(folder);
  return folder / "autoplay.replay";
}

// A usage mistake is status 2, as CLI11's own errors.
constexpr int kUsageError = 2;

int Autoplay(AutoplayCommandOptions& command) {
  // Neither output may fail after the run (the default replay log's folder is made before it).
  for (const std::string& output : {command.replayLog, command.json}) {
    if (output.empty()) continue;
    if (const std::string why = option_checks::WhyNotOutputFile(output); !why.empty()) {
      std::cerr << "missionshooter: " << why << '\n';
      return kUsageError;
    }
  }
  AutoplaySettings& settings = command.settings;
  // The dereference relies on the IsMember check accepting exactly the names ParseMode knows; a
  // new mode name has to be added to both.
  settings.options.mode = *ParseMode(command.mode);  // CLI11 checked it
  settings.dataDirectory = command.dataDirectory;
  // The bar redraws its line with control characters, so it is left out when the output goes to a
  // file or a pipe.
  settings.progressBar = isatty(STDOUT_FILENO) != 0;
  settings.interrupted = &interrupted;
  std::signal(SIGINT, OnAutoplayInterrupt);
  std::signal(SIGTERM, OnAutoplayInterrupt);
  AutoplayOutcome outcome;
  std::filesystem::path replayLog;
  try {
    // Worked out before the run, because it may create the default folder and that can fail.
    replayLog = ReplayLogPath(command);
    outcome = PlayAutoplay(settings, std::cout);
  } catch (const std::exception& e) {
    std::cerr << "missionshooter: " << e.what() << '\n';
    return 1;
  }
  outcome.summary.Print(std::cout);
  std::cout << "replay log: " << replayLog.string() << '\n';
  try {
    WriteFileAtomically(replayLog, outcome.log.Text());
    if (!command.json.empty()) WriteFileAtomically(command.json, outcome.summary.Json().dump(2) + "\n");
  } catch (const std::exception& e) {
    std::cerr << "missionshooter: " << e.what() << '\n';
    return 1;
  }
  return outcome.status == AutoplayOutcome::Status::Broken ? 1 : 0;
}

}  // namespace

void AddAutoplayCommand(CLI::App& app, int& exitCode) {
  // Shared because the parser fills these fields and runs the callback after this function has
  // returned; the copy held by the callback keeps them alive.
  auto command = std::make_shared<AutoplayCommandOptions>();
  AutoplayOptions& options = command->settings.options;
  auto* sub = app.add_subcommand("autoplay", "A bot plays the game headless as a player would, checking it every frame");
  sub->add_option("--missions", options.missions, "Missions to finish (won or skipped)")
      ->check(option_checks::Integer(0, std::numeric_limits<int>::max()))
      ->capture_default_str();
  sub->add_option("--mode", command->mode, "classic, timetrial or both")
      ->check(CLI::IsMember({"classic", "timetrial", "both"}))
      ->capture_default_str();
  sub->add_option("--seed", options.seed, "The seed every random choice of the run derives from")
      ->capture_default_str()
      ->check(option_checks::Seed());
  sub->add_option("--data-dir", command->dataDirectory, "Folder of the store and the game's files (default: a fresh one)")
      ->check(option_checks::DataFolder());
  sub->add_option("--fail-rate", options.failRate, "Share of mission attempts the bot loses on purpose")
      ->check(option_checks::Number(0, 1))
      ->capture_default_str();
  sub->add_option("--until-frame", options.untilFrame, "Stop after this frame")->check(option_checks::Integer(0));
  sub->add_option("--json", command->json, "Also write the summary as JSON to this file")
      ->check(option_checks::OutputFile());
  sub->add_option("--replay-log", command->replayLog,
                  "Where the replay log goes (default: autoplay.replay in the data folder)")
      ->check(option_checks::OutputFile());
  sub->callback([command, &exitCode] { exitCode = Autoplay(*command); });
}

}  // namespace ms
