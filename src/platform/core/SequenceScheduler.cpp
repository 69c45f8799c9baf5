/*
 * Runs coroutines from wait to wait out of one entry list. Start takes the handle over and resumes
 * it at once; each wait calls back into Park, which notes its kind and end in the promise, and
 * later passes ask IsDue about it. Finished or stopped entries only lose their handle; Compact
 * erases them after a pass, so indexes hold while a sequence runs.
 */
#include "platform/core/SequenceScheduler.h"

#include <algorithm>

#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "platform/core/FrameWatch.h"
#include "platform/core/Log.h"

namespace ms {

namespace {
// Frame deltas are summed in doubles; this absorbs their rounding so that a 2 s wait over 60
// frames of 1/30 s ends on the 60th frame, not the 61st.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

namespace detail {
void Park(Sequence::Handle handle, WaitKind kind, double seconds) {
  auto& promise = handle.promise();
  promise.scheduler->Park(promise, kind, seconds);
}
}  // namespace detail

SequenceScheduler::~SequenceScheduler() {
  for (Entry& entry : entries_)
    if (entry.handle) entry.handle.destroy();
}

void SequenceScheduler::Park(Sequence::promise_type& promise, WaitKind kind, double seconds) const {
  promise.wait = kind;
  promise.parkedFrame = clock_.frameCount();
  promise.parkedAtEndOfFrame = inEndOfFramePass_;
  switch (kind) {
    case WaitKind::GameSeconds: promise.until = clock_.gameTime() + seconds; break;
    case WaitKind::RealSeconds: promise.until = clock_.realTime() + seconds; break;
    default: promise.until = 0; break;
  }
}

void SequenceScheduler::Start(const Component& host, Sequence sequence) {
  Sequence::Handle handle = sequence.Release();
  if (!handle) return;
  // Set before the first resume, because the first wait reaches Park through this pointer.
  handle.promise().scheduler = this;
  entries_.push_back(Entry{handle, &host});
  Resume(entries_.size() - 1);
}

void SequenceScheduler::StopAll(const Component& host) {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& entry = entries_[i];
    if (entry.host != &host || !entry.handle) continue;
    // Resume sets None and Park replaces it, so with resuming_ above 0 it marks a coroutine in
    // mid-run, whose frame must not be destroyed yet.
    if (resuming_ > 0 && entry.handle.promise().wait == WaitKind::None) {
      // It is running right now (it stopped itself): end it once it suspends.
      entry.stopRequested = true;
    } else {
      entry.handle.destroy();
      entry.handle = {};
    }
  }
}

bool SequenceScheduler::IsDue(const Sequence::promise_type& p, bool endOfFramePass) const {
  const std::uint64_t frame = clock_.frameCount();
  switch (p.wait) {
    case WaitKind::NextFrame: return !endOfFramePass && frame > p.parkedFrame;
    // A wait of 0 seconds begun in frame 10 is still not due before frame 11.
    case WaitKind::GameSeconds:
      return !endOfFramePass && frame > p.parkedFrame && clock_.gameTime() + kTimeEpsilon >= p.until;
    case WaitKind::RealSeconds:
      return !endOfFramePass && frame > p.parkedFrame && clock_.realTime() + kTimeEpsilon >= p.until;
    case WaitKind::EndOfFrame:
      // A wait begun earlier in frame 10 ends in that frame's own pass; one begun during the pass
      // waits for frame 11, so a loop on EndOfFrame runs once a frame.
      return endOfFramePass && (frame > p.parkedFrame || !p.parkedAtEndOfFrame);
    case WaitKind::None: return false;
  }
  return false;
}

void SequenceScheduler::Resume(std::size_t index) {
  Sequence::Handle handle = entries_[index].handle;
  handle.promise().wait = WaitKind::None;
  ++resuming_;
  {
    const Component& host = *entries_[index].host;
    const FrameWatch::Scope watched(frameWatch_, typeid(host), FrameWatch::kSequence);
    handle.resume();
  }
  --resuming_;
  // `entries_` may have grown while the sequence ran; index it again.
  Entry& entry = entries_[index];
  if (handle.done() || entry.stopRequested) Finish(entry);
}

void SequenceScheduler::Finish(Entry& entry) {
  // The exception was kept in the promise, so it is logged before destroy frees the promise along
  // with the coroutine.
  if (auto error = entry.handle.promise().error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      log_.Error("A sequence ended with an error: " + std::string(e.what()));
    } catch (...) {
      log_.Error("A sequence ended with an unknown error");
    }
  }
  entry.handle.destroy();
  entry.handle = {};
}

void SequenceScheduler::ResumeDue(bool endOfFramePass) {
  inEndOfFramePass_ = endOfFramePass;
  // Entries added during the pass lie beyond this count and wait for a later one; Start has
  // already run them to their first wait.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (entries_[i].handle && IsDue(entries_[i].handle.promise(), endOfFramePass)) Resume(i);
  }
  inEndOfFramePass_ = false;
  Compact();
}

void SequenceScheduler::ResumeTimed() { ResumeDue(false); }
void SequenceScheduler::ResumeEndOfFrame() { ResumeDue(true); }

void SequenceScheduler::Compact() {
  // Erasing now would shift the index that a Resume further up the stack still uses.
  if (resuming_ > 0) return;
  std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

std::size_t SequenceScheduler::running() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return bool(e.handle); }));
}

}  // namespace ms
