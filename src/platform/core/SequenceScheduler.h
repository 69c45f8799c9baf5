#pragma once
// Owns every running sequence and resumes the ones whose wait is over.

#include <string>
#include <vector>

#include "platform/core/Sequence.h"

namespace ms {

class Clock;
class Component;
class FrameWatch;
class Log;

class SequenceScheduler {
 public:
  SequenceScheduler(const Clock& clock, Log& log) : clock_(clock), log_(log) {}
  // Where each resumed sequence is recorded as its host's callback; null: nowhere.
  void SetFrameWatch(FrameWatch* watch) { frameWatch_ = watch; }
  ~SequenceScheduler();
  SequenceScheduler(const SequenceScheduler&) = delete;
  SequenceScheduler& operator=(const SequenceScheduler&) = delete;

  // Runs the sequence at once to its first wait; it then belongs to `host` and ends with it.
  void Start(const Component& host, Sequence sequence);
  // Ends every sequence of `host` (its object is being destroyed, or it asked to stop them).
  void StopAll(const Component& host);

  // Frame step 4: sequences waiting for a next frame or for game or real seconds.
  void ResumeTimed();
  // Frame step 6: sequences waiting for the end of the frame.
  void ResumeEndOfFrame();

  std::size_t running() const;

  // Called by the awaitables when a sequence begins a wait.
  void Park(Sequence::promise_type& promise, WaitKind kind, double seconds) const;

 private:
  struct Entry {
    Sequence::Handle handle;
    const Component* host;
    bool stopRequested = false;
  };
  bool IsDue(const Sequence::promise_type& promise, bool endOfFramePass) const;
  void Resume(std::size_t index);
  void Finish(Entry& entry);
  void ResumeDue(bool endOfFramePass);
  void Compact();

  const Clock& clock_;
  Log& log_;
  FrameWatch* frameWatch_ = nullptr;
  std::vector<Entry> entries_;
  bool inEndOfFramePass_ = false;
  int resuming_ = 0;
};

}  // namespace ms
