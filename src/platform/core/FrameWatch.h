#pragma once
// What an engine is busy with, kept for a watcher that must say where a frame that does not end
// is stuck: the frames begun, whether one is running, and the component callback in progress.
// The engine's thread writes it with relaxed atomic stores (no locks, a store or two a
// callback); another thread, or another process sharing the memory it lies in, reads it.

#include <atomic>
#include <cstdint>
#include <typeinfo>

namespace ms {

class FrameWatch {
 public:
  // What a resumed sequence is recorded as, for its host component.
  static constexpr const char* kSequence = "a sequence";

  // A component callback: the component's class and the callback ("Update", kSequence).
  struct Running {
    const std::type_info* type = nullptr;  // null: no component callback is running
    const char* callback = nullptr;
  };

  // Records a callback for as long as it runs, nested ones included; with no watch, nothing.
  class Scope {
   public:
    // Inline: the engine opens one around each callback outside its passes.
    Scope(FrameWatch* watch, const std::type_info& type, const char* callback) : watch_(watch) {
      if (!watch_) return;
      outer_ = watch_->running();
      watch_->Set({&type, callback});
    }
    ~Scope() {
      if (watch_) watch_->Set(outer_);
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    FrameWatch* watch_;
    Running outer_;
  };

  // --- The engine's thread ----------------------------------------------------------------
  void FrameBegun();
  void FrameEnded();
  // A pass of one callback over many components (Update): the callback is named once and each
  // component as the pass reaches it, with one store; a callback nested in one (an OnEnable
  // run by an Update) restores it as it returns.
  void BeginPass(const char* callback) { Set({nullptr, callback}); }
  void PassReaches(const std::type_info& type) { type_.store(&type, std::memory_order_relaxed); }
  void EndPass() { Set({}); }

  // --- Any thread -------------------------------------------------------------------------
  std::uint64_t framesBegun() const { return frames_.load(std::memory_order_relaxed); }
  bool inFrame() const { return inFrame_.load(std::memory_order_relaxed); }
  Running running() const {
    return {type_.load(std::memory_order_relaxed), callback_.load(std::memory_order_relaxed)};
  }

 private:
  void Set(Running running) {
    type_.store(running.type, std::memory_order_relaxed);
    callback_.store(running.callback, std::memory_order_relaxed);
  }

  // Lock-free, so that processes sharing the memory can use them.
  static_assert(std::atomic<std::uint64_t>::is_always_lock_free && std::atomic<const char*>::is_always_lock_free);
  std::atomic<std::uint64_t> frames_{0};
  std::atomic<bool> inFrame_{false};
  std::atomic<const std::type_info*> type_{nullptr};
  std::atomic<const char*> callback_{nullptr};
};

}  // namespace ms
