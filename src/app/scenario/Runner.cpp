#include "app/scenario/Runner.h"

#include <algorithm>
#include <exception>
#include <string>

#include "app/GameSession.h"
#include "platform/store/FileFaultInjector.h"

namespace ms::scenario {

namespace {
// The scenario whose run a `keep` chain began with: its data directory is the chain's.
std::size_t ChainStart(const Script& file, std::size_t index) {
  while (index > 0 && file.scenarios[index].keep) --index;
  return index;
}
}  // namespace

void Runner::Run(const Script& file, std::size_t first, const std::filesystem::path& dataRoot, const Sink& sink,
                 std::size_t fileIndex) {
  for (std::size_t i = first; i < file.scenarios.size(); ++i) {
    const Scenario& scenario = file.scenarios[i];
    if (watch_) watch_->ScenarioBegun(fileIndex, i);
    Outcome result;
    try {
      const std::size_t chain = ChainStart(file, i);
      const std::filesystem::path directory = dataRoot / std::to_string(chain);
      if (chain == i) {
        // The chain before this one is over: its folder goes.
        if (i > 0) std::filesystem::remove_all(dataRoot / std::to_string(ChainStart(file, i - 1)));
        std::filesystem::create_directories(directory);
      }
      result = RunScenario(scenario, directory);
    } catch (const std::exception& e) {
      result = Outcome{.name = scenario.name,
                       .line = scenario.line,
                       .passed = false,
                       .failedLine = scenario.line,
                       .step = "scenario \"" + scenario.name + "\"",
                       .expected = "a game session on the scenario's data directory",
                       .found = e.what()};
    }
    sink(result);
  }
}

Outcome Runner::RunScenario(const Scenario& scenario, const std::filesystem::path& dataDirectory) {
  Outcome outcome;
  outcome.name = scenario.name;
  outcome.line = scenario.line;
  const auto fail = [&](const Step& step, std::string expected, std::string found) {
    outcome.passed = false;
    outcome.failedLine = step.line;
    outcome.step = step.text;
    outcome.expected = expected.empty() ? step.text : std::move(expected);
    outcome.found = std::move(found);
  };
  SessionOptions options;
  options.dataDirectory = dataDirectory;
  if (screen_) options.screen = *screen_;
  if (watch_) options.frameWatch = &watch_->frames();
  // The scenario's folder is thrown away afterwards, and only a scenario that makes the disk fail
  // watches what syncing does: the others leave the writing out to the operating system.
  const bool testsTheDisk = std::any_of(scenario.steps.begin(), scenario.steps.end(),
                                        [](const Step& step) { return step.keyword.starts_with("disk"); });
  if (!testsTheDisk) options.storeDurability = SqlitePrefPersistence::Durability::Unsynced;
  // Closed at the end of the scenario, so a following `keep` opens the store as it was written.
  GameSession session(std::move(options));
  // A full disk lasts for its scenario only; it is lifted before the session closes its files.
  const struct DiskRestorer {
    const std::filesystem::path& folder;
    ~DiskRestorer() { FileFaultInjector::SetDiskFull(folder, false); }
  } diskRestorer{dataDirectory};
  Context context(session, vocabulary_);
  for (std::size_t i = 0; i < scenario.steps.size(); ++i) {
    const Step& step = scenario.steps[i];
    StepBegun(static_cast<std::int64_t>(i));
    try {
      vocabulary_.Run(context, step);
      // What input between frames destroyed is gone before the next step looks.
      session.engine().ApplyPendingDestroys();
    } catch (const Failure& failure) {
      fail(step, failure.expected, failure.found);
    } catch (const std::exception& e) {
      fail(step, {}, std::string("the step threw: ") + e.what());
    }
    if (!outcome.passed) break;
  }
  StepBegun(RunWatch::kNoStep);
  return outcome;
}

}  // namespace ms::scenario
