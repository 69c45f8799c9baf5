#include "app/scenario/Runner.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <ostream>

#include "app/GameSession.h"
#include "app/scenario/DataDirectory.h"
#include "platform/store/FileFaultInjector.h"

namespace ms::scenario {

FileOutcome Runner::Run(const Script& file) {
  FileOutcome outcome{file.path, {}};
  std::optional<DataDirectory> directory;
  for (const Scenario& scenario : file.scenarios) {
    Outcome result;
    try {
      if (!scenario.keep || !directory) {
        directory.reset();
        directory.emplace();
      }
      result = RunScenario(scenario, directory->path());
    } catch (const std::exception& e) {
      result = Outcome{.name = scenario.name,
                       .line = scenario.line,
                       .passed = false,
                       .failedLine = scenario.line,
                       .step = "scenario \"" + scenario.name + "\"",
                       .expected = "a game session on the scenario's data directory",
                       .found = e.what()};
    }
    Report(file.path, result);
    outcome.scenarios.push_back(std::move(result));
  }
  return outcome;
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
  for (const Step& step : scenario.steps) {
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
  return outcome;
}

void Runner::Report(const std::filesystem::path& file, const Outcome& outcome) {
  if (outcome.passed) {
    out_ << "PASS \"" << outcome.name << "\" (" << file.string() << ")\n";
    return;
  }
  out_ << "FAIL \"" << outcome.name << "\" at " << file.string() << ":" << outcome.failedLine << ": " << outcome.step
       << "\n  expected: " << outcome.expected << "\n  found:    " << outcome.found << "\n";
}

}  // namespace ms::scenario
