/*
 * Plays a logged autoplay run again and reports the first place where it differs. Replay parses
 * the log, refuses one it cannot follow, then gives PlayAutoplay the logged options and a callback
 * that checks each new fingerprint against the next logged one; the ending and the number of
 * fingerprints are compared last. The status is 0 for a match, 1 for a difference or a failure
 * while playing, and 2 for an unusable log. AddReplayCommand ties this to the command line and
 * hands the status back through exitCode.
 */
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <iostream>

#include "app/Commands.h"
#include "app/OptionChecks.h"
#include "app/autoplay/AutoplayRun.h"
#include "platform/headless/HeadlessServices.h"
#include "platform/store/AtomicFile.h"

namespace ms {

namespace {

// A usage mistake (an unreadable or foreign log) is status 2, as CLI11's own errors.
constexpr int kUsageError = 2;

int Replay(const std::string& file) {
  ReplayLog log;
  try {
    // ReplayLogError is a runtime_error, so a malformed log ends in the catch below, as a usage
    // error.
    log = ReplayLog::Parse(ReadWholeFile(file, ReplayLog::kLargestFile), file);
  } catch (const std::runtime_error& e) {
    std::cerr << "missionshooter: " << e.what() << '\n';
    return kUsageError;
  }
  if (log.version != HeadlessServices::kDefaultVersion) {
    std::cerr << fmt::format("missionshooter: {} was written by version {} of the game; this is {}\n", file,
                             log.version, HeadlessServices::kDefaultVersion);
    return kUsageError;
  }

  if (!log.fresh) {
    std::cerr << fmt::format("missionshooter: {} is of a run that went on from a player's data folder; a replay "
                             "starts from an empty one and cannot follow it\n",
                             file);
    return kUsageError;
  }

  AutoplaySettings settings;
  settings.options = log.options;
  // The logged end frame bounds the replay, so a run that was stopped early is not played past the
  // point the log covers.
  settings.options.untilFrame = log.endFrame;
  settings.missionLines = false;
  std::size_t next = 0;
  std::string difference;
  // Fingerprints are matched strictly in order, with `next` as the index of the first logged one
  // not yet used. If the replay offers frame 60 while the log's next is frame 90, that is a
  // difference even before the hashes are looked at. An empty `difference` means that all has
  // matched so far.
  const auto compare = [&](long long frame, const StateHash& hash) {
    if (next >= log.checkpoints.size()) {
      difference = fmt::format("frame {}: the log has no fingerprint here", frame);
      return false;
    }
    const auto& [loggedFrame, logged] = log.checkpoints[next++];
    if (loggedFrame != frame) {
      difference = fmt::format("frame {}: the log's next fingerprint is of frame {}", frame, loggedFrame);
      return false;
    }
    if (hash == logged) return true;
    difference = fmt::format("frame {}: {} differ\n  logged: {}\n  now:    {}", frame, hash.Differences(logged),
                             logged.Text(), hash.Text());
    return false;
  };
  AutoplayOutcome outcome;
  try {
    outcome = PlayAutoplay(settings, std::cout, compare);
  } catch (const std::exception& e) {
    std::cerr << "missionshooter: " << e.what() << '\n';
    return 1;
  }
  // The replay stops where the run did; a run that was stopped there is the same whatever it was.
  const std::string replayEnding =
      outcome.status == AutoplayOutcome::Status::Stopped && log.ending == "stopped" ? "stopped" : outcome.log.ending;
  // The checks of the end run only when no fingerprint differed, so the earliest difference is the
  // one reported.
  if (difference.empty() && (outcome.log.endFrame != log.endFrame || replayEnding != log.ending))
    difference = fmt::format("the end: the run ended {} at frame {}, the replay {} at frame {}", log.ending,
                             log.endFrame, replayEnding == "stopped" ? "still going" : replayEnding,
                             outcome.log.endFrame);
  // The callback catches a replay with too many fingerprints; this catches one with too few, such
  // as 38 taken where the log holds 40.
  if (difference.empty() && next != log.checkpoints.size())
    difference = fmt::format("the replay took {} fingerprints, the log holds {}", next, log.checkpoints.size());
  if (!difference.empty()) {
    std::cout << "replay differs at " << difference << '\n';
    return 1;
  }
  std::cout << fmt::format("replay matches {}: {} frames, {} fingerprints\n", file, log.endFrame, next);
  return 0;
}

}  // namespace

void AddReplayCommand(CLI::App& app, int& exitCode) {
  // The callback runs after this function has returned, so the file name lives in shared storage
  // that the callback keeps alive. exitCode is held by reference and must outlive the parsing.
  auto file = std::make_shared<std::string>();
  auto* sub = app.add_subcommand("replay", "Play an autoplay run again from its replay log and compare every fingerprint");
  sub->add_option("LOG", *file, "The replay log an autoplay run wrote")->required()->check(option_checks::InputFile());
  sub->callback([file, &exitCode] { exitCode = Replay(*file); });
}

}  // namespace ms
