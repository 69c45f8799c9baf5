#pragma once
// Where a scenario run has got, kept so that another process (the one that started the run as its
// child) can tell a frame that does not end and say where it is stuck: the scenario and step
// running, the frames and steps begun, and the engine's record of the component callback
// running. It lives in memory the two processes share; the run writes it with relaxed atomic
// stores, the watcher only reads.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

#include "app/scenario/Outcome.h"
#include "app/scenario/Script.h"
#include "platform/core/FrameWatch.h"

namespace ms::scenario {

class RunWatch {
 public:
  static constexpr std::int64_t kNoStep = -1;

  // --- The run ------------------------------------------------------------------------------
  FrameWatch& frames() { return frames_; }
  void ScenarioBegun(std::size_t file, std::size_t scenario);
  void StepBegun(std::int64_t step);  // kNoStep: between the scenario's steps and its session

  // --- The watcher --------------------------------------------------------------------------
  // Moves whenever a frame or a step begins.
  std::uint64_t progress() const {
    return frames_.framesBegun() + steps_.load(std::memory_order_relaxed);
  }
  std::size_t file() const { return file_.load(std::memory_order_relaxed); }
  std::size_t scenario() const { return scenario_.load(std::memory_order_relaxed); }
  // The scenario running in `files`, failed where the run stands: at the step running, or at
  // the scenario's own line between steps. The caller says what was expected and found.
  Outcome FailedWhereItStands(const std::vector<Script>& files) const;
  // The same for a run that has made no progress for `limit`, naming the frame and the
  // component callback running. The watcher must be the run's parent: the component's class is
  // known by its type_info, which lies at the same address in the program image the two share.
  Outcome Stuck(const std::vector<Script>& files, std::chrono::duration<double> limit) const;

 private:
  FrameWatch frames_;
  std::atomic<std::uint64_t> steps_{0};
  std::atomic<std::size_t> file_{0};
  std::atomic<std::size_t> scenario_{0};
  std::atomic<std::int64_t> step_{kNoStep};
  std::atomic<std::uint64_t> firstFrame_{0};  // frames begun before the scenario's first
};

}  // namespace ms::scenario
