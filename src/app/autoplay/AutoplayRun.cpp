/*
 * Runs a whole autoplay session headless and reports how it went. Each turn of the loop lets the
 * bot act, steps the engine once, books the gold, collects finished missions and checks the
 * invariants, with a state hash logged at regular frames. The bot, the ledger and the checker all
 * watch the same engine, so the order of these calls is part of the result. The loop ends on an
 * interrupt, a frame limit, a broken rule, a refused checkpoint or a bot that is done, and the
 * totals are filled in afterwards.
 */
#include "app/autoplay/AutoplayRun.h"

#include <fmt/format.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "app/GameSession.h"
#include "app/autoplay/AutoplayBot.h"
#include "app/autoplay/GoldLedger.h"
#include "app/autoplay/InvariantChecker.h"
#include "app/autoplay/MissionRow.h"
#include "app/autoplay/WatchedPrefPersistence.h"
#include "foundation/PrefKeys.h"
#include "foundation/Progress.h"
#include "platform/core/Engine.h"
#include "platform/core/RandomStream.h"
#include "platform/headless/SimulatedAdNetwork.h"
#include "platform/store/DataFolderLock.h"

namespace ms {

namespace {

// Used both to create a folder and to find abandoned ones, so the two always agree.
constexpr std::string_view kTemporaryPrefix = "missionshooter-autoplay-";

// A run killed outright cannot remove its folder. The next run removes every such folder of this
// user's whose game is gone: its data folder lock is held by no process any more.
void RemoveAbandonedFolders(const std::filesystem::path& temporary) {
  std::error_code error;
  for (std::filesystem::directory_iterator it(temporary, error), end; !error && it != end; it.increment(error)) {
    struct stat info {};
    // lstat does not follow links, so a link with a matching name is passed over, as are plain
    // files and other users' folders.
    if (!it->path().filename().string().starts_with(kTemporaryPrefix) || ::lstat(it->path().c_str(), &info) != 0 ||
        !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
      continue;
    // The lock is held until the end of this block, so no other process can take the folder while
    // it is being removed.
    if (const std::optional<DataFolderLock> abandoned = DataFolderLock::TakeIfAbandoned(it->path())) {
      std::error_code ignored;
      std::filesystem::remove_all(it->path(), ignored);
    }
  }
}

// A folder of the system's temporary directory for this run alone, removed when the run ends.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    const std::filesystem::path temporary = std::filesystem::temp_directory_path();
    // Done before this run's own folder exists, so the sweep cannot meet it.
    RemoveAbandonedFolders(temporary);
    std::string pattern = (temporary / (std::string(kTemporaryPrefix) + "XXXXXX")).string();
    // mkdtemp replaces the six X in place, so it needs the string's own writable buffer, and the
    // pattern then holds the real path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder " + pattern);
    path_ = pattern;
  }
  ~TemporaryFolder() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Counts what reaches the two analytics channels.
class EventCounter final : public EngineAnalyticsService, public AnalyticsSdk {
 public:
  AnalyticsResult CustomEvent(std::string_view, const EventParams&) override {
    ++count;
    return AnalyticsResult::Ok;
  }
  void LogEvent(std::string_view, const std::optional<SdkParameter>&) override { ++count; }
  long long count = 0;
};

void DrawProgress(std::ostream& out, int finished, int wanted, long long frame) {
  constexpr int kWidth = 30;
  // 3 of 10 missions give 3 * 30 / 10 = 9 marks and 21 dots. A goal of 0 shows a full bar instead
  // of dividing by zero, and the cap keeps the count of dots from going negative.
  const int filled = wanted > 0 ? std::min(kWidth, finished * kWidth / wanted) : kWidth;
  out << fmt::format("\r[{}{}] {}/{} missions, frame {}", std::string(filled, '#'), std::string(kWidth - filled, '.'),
                     finished, wanted, frame)
      << std::flush;
}

// Returns to the start of the line and erases it, so that a printed line does not run into what is
// left of the bar.
void ClearProgress(std::ostream& out) { out << "\r\033[K"; }

}  // namespace

AutoplayOutcome PlayAutoplay(const AutoplaySettings& settings, std::ostream& out, const CheckpointListener& onCheckpoint) {
  const AutoplayOptions& options = settings.options;
  // Declared before the session so that it is destroyed after it: the folder goes only once the
  // game has let go of its files.
  std::optional<TemporaryFolder> temporary;
  if (settings.dataDirectory.empty()) temporary.emplace();
  std::error_code noFolder;
  // Has to be asked before the session is built, which may write into the folder. A run on older
  // data can be replayed only from a copy of that data.
  const bool fresh = temporary || !std::filesystem::exists(settings.dataDirectory, noFolder) ||
                     std::filesystem::is_empty(settings.dataDirectory, noFolder);

  SessionOptions sessionOptions;
  sessionOptions.dataDirectory = temporary ? temporary->path() : settings.dataDirectory;
  sessionOptions.seed = options.seed;
  WatchedPrefPersistence* watched = nullptr;
  // The session owns the wrapper and this keeps a plain pointer to it. The wrapping must have
  // taken place by the time the checker below is given that pointer.
  sessionOptions.wrapPersistence = [&watched](std::unique_ptr<PrefPersistence> inner) {
    auto layer = std::make_unique<WatchedPrefPersistence>(std::move(inner));
    watched = layer.get();
    return layer;
  };
  GameSession session(sessionOptions);
  Engine& engine = session.engine();
  engine.log().SetKeepLines(false);  // a long run would otherwise keep every line
  EventCounter events;
  engine.AddAnalyticsSink(&events, &events);
  // The bot has a stream of its own, derived from the same seed, so one number fixes both its
  // choices and the game's.
  RandomStream botRandom(SubsystemSeed(options.seed, RandomSubsystem::Bot));
  GoldLedger ledger(engine);
  // Built before Boot so that its listener is in place for the first scene load.
  AutoplayBot bot(engine, botRandom, options, ledger);
  InvariantChecker invariants(engine, watched);

  AutoplayOutcome outcome;
  outcome.log.version = session.services().version;
  outcome.log.options = options;
  outcome.log.fresh = fresh;
  AutoplaySummary& summary = outcome.summary;
  summary.options = options;
  summary.replay = "missionshooter autoplay " + options.Arguments();

  const auto wallStart = std::chrono::steady_clock::now();
  session.Boot();
  MissionRowTracker rows(engine, ledger);
  long long frame = 0;
  // Read after Boot, so gold that was already in the store counts as neither earned nor spent.
  int gold = Progress(engine.prefs()).Gold();
  while (true) {
    if (settings.interrupted && *settings.interrupted) {
      outcome.status = AutoplayOutcome::Status::Stopped;
      summary.stoppedBy = "interrupted";
      break;
    }
    // Asked before the step, so a limit of 0 plays no frame and a limit of N plays exactly N.
    if (options.untilFrame && frame >= *options.untilFrame) {
      outcome.status = AutoplayOutcome::Status::Stopped;
      summary.stoppedBy = fmt::format("--until-frame {}", *options.untilFrame);
      break;
    }
    bot.BeforeFrame();
    // Taken between the bot's taps and the step, so the ledger can tell gold moved by a tap from
    // gold moved by the frame.
    const int goldBeforeStep = ledger.Gold();
    engine.Step();
    ++frame;
    ledger.AfterFrame(goldBeforeStep);
    bot.AfterFrame();

    // Compares whole turns, so only the net change counts: 100 gained and 30 spent in the same
    // turn adds 70 to the earned gold.
    const int goldNow = Progress(engine.prefs()).Gold();
    if (goldNow > gold) summary.goldEarned += goldNow - gold;
    else summary.goldSpent += gold - goldNow;
    gold = goldNow;

    // Collected before the checks below can leave the loop, so a mission that ends on the last
    // frame is still in the summary.
    for (const MissionResult& result : bot.TakeResults()) {
      summary.Count(result);
      summary.missionRows.push_back(rows.Row(result, summary.goldSpent));
      if (!settings.missionLines) continue;
      if (settings.progressBar) ClearProgress(out);
      out << MissionLine(result) << '\n';
    }
    const bool last = bot.done() || (options.untilFrame && frame >= *options.untilFrame);
    std::optional<std::string> broken = invariants.Check();
    // Asked only when the run is about to end and nothing else is wrong; the first fault found is
    // the one reported.
    if (!broken && last) broken = invariants.CheckCaughtUp();
    if (!broken && bot.stuck()) broken = *bot.stuck();
    if (broken) {
      if (settings.progressBar) ClearProgress(out);
      AutoplayOptions replay = options;
      // The frame limit makes the printed command stop at the very frame that broke.
      replay.untilFrame = frame;
      summary.replay = "missionshooter autoplay " + replay.Arguments();
      out << fmt::format("autoplay: broken at frame {} (seed {}, mission {}): {}\n", frame, options.seed,
                         bot.currentMission(), *broken)
          << fmt::format("replay to that frame: {}\n", summary.replay);
      if (!fresh)
        out << fmt::format("  with --data-dir set to a copy of {} as it was before this run\n", settings.dataDirectory.string());
      outcome.status = AutoplayOutcome::Status::Broken;
      summary.stoppedBy = fmt::format("broken at frame {} (mission {}): {}", frame, bot.currentMission(), *broken);
      break;
    }
    // Comes after the checks, so a broken frame leaves no checkpoint.
    if (frame % ReplayLog::kCheckpointFrames == 0) {
      const StateHash hash = StateHash::Of(engine, sessionOptions.dataDirectory.string());
      outcome.log.checkpoints.emplace_back(frame, hash);
      if (onCheckpoint && !onCheckpoint(frame, hash)) {
        outcome.status = AutoplayOutcome::Status::Stopped;
        summary.stoppedBy = fmt::format("checkpoint at frame {}", frame);
        break;
      }
      if (settings.progressBar) DrawProgress(out, bot.missionsFinished(), options.missions, frame);
    }
    if (bot.done()) {
      // The bot is also done when no mission is left, so falling short of the number asked for
      // means the campaign ran out first.
      summary.stoppedBy = bot.missionsFinished() >= options.missions ? "missions played" : "campaign through";
      break;
    }
  }
  if (settings.progressBar) ClearProgress(out);
  outcome.log.endFrame = frame;
  outcome.log.ending = outcome.status == AutoplayOutcome::Status::Broken    ? "broken"
                       : outcome.status == AutoplayOutcome::Status::Stopped ? "stopped"
                                                                            : "finished";
  summary.ending = outcome.log.ending;
  summary.goldBySource = ledger.totals();
  summary.frames = frame;
  summary.gameSeconds = engine.time().gameTime();
  summary.realSeconds = engine.time().realTime();
  summary.weaponsOwned = WeaponsOwned(engine);
  summary.analyticsEvents = events.count;
  summary.adsShown = AdsShownByKind(engine);
  summary.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  return outcome;
}

}  // namespace ms
