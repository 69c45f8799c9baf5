/*
 * Keeps track of where a run stands and can describe that place as a failed Outcome. The run
 * reports each scenario and then each step as it begins; the positions are atomics, so another
 * thread may read them while a frame hangs. Stuck combines them with what the frame watch says is
 * running.
 */
#include "app/scenario/RunWatch.h"

#include <sstream>
#include <string>

#include "platform/core/Component.h"

namespace ms::scenario {

namespace {
std::string Seconds(std::chrono::duration<double> time) {
  std::ostringstream text;
  // The stream drops trailing zeros, so 10.0 reads "10 s" and 2.5 reads "2.5 s".
  text << time.count() << " s";
  return text.str();
}
}  // namespace

void RunWatch::ScenarioBegun(std::size_t file, std::size_t scenario) {
  file_.store(file, std::memory_order_relaxed);
  scenario_.store(scenario, std::memory_order_relaxed);
  // Kept so that Stuck can count frames from the start of this scenario.
  firstFrame_.store(frames_.framesBegun(), std::memory_order_relaxed);
  // Clears the previous scenario's step; it also adds one to the step counter.
  StepBegun(kNoStep);
}

void RunWatch::StepBegun(std::int64_t step) {
  step_.store(step, std::memory_order_relaxed);
  steps_.fetch_add(1, std::memory_order_relaxed);
}

Outcome RunWatch::FailedWhereItStands(const std::vector<Script>& files) const {
  // The stored indices refer to the list the run works through, so the same list must be passed;
  // at() throws on an index outside it.
  const Scenario& scenario = files.at(file()).scenarios.at(this->scenario());
  const std::int64_t step = step_.load(std::memory_order_relaxed);
  Outcome outcome;
  outcome.name = scenario.name;
  outcome.line = scenario.line;
  outcome.passed = false;
  // Outside the scenario's steps, the `scenario` line itself is named.
  if (step >= 0 && static_cast<std::size_t>(step) < scenario.steps.size()) {
    outcome.failedLine = scenario.steps[static_cast<std::size_t>(step)].line;
    outcome.step = scenario.steps[static_cast<std::size_t>(step)].text;
  } else {
    outcome.failedLine = scenario.line;
    outcome.step = "scenario \"" + scenario.name + "\"";
  }
  return outcome;
}

Outcome RunWatch::Stuck(const std::vector<Script>& files, std::chrono::duration<double> limit) const {
  // If 120 frames had begun at the scenario's start and 125 have now, this is frame 5.
  const std::uint64_t frame = frames_.framesBegun() - firstFrame_.load(std::memory_order_relaxed);
  const FrameWatch::Running running = frames_.running();
  std::string where = frames_.inFrame() ? "frame " + std::to_string(frame) + " of the scenario"
                                        : "the step, after frame " + std::to_string(frame) + " of the scenario,";
  where += " was still running after " + Seconds(limit);
  // `callback` is read only when a type is set, and is compared as text, not by pointer.
  if (!running.type) where += ", outside any component";
  else if (std::string(running.callback) == FrameWatch::kSequence)
    where += ", in a sequence of " + ComponentTypeName(*running.type);
  else where += ", in " + ComponentTypeName(*running.type) + "." + running.callback;

  Outcome outcome = FailedWhereItStands(files);
  outcome.timedOut = true;
  outcome.expected = "each frame to end within " + Seconds(limit);
  outcome.found = where;
  return outcome;
}

}  // namespace ms::scenario
