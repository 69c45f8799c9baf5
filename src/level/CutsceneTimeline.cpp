/*
 * Plays keyframed tracks as one sequence: each frame Play() turns the elapsed game time into a
 * pose per track through PoseAt(), and after the last pose it invokes onEnd. OnDisable() stops the
 * sequence, so onEnd is then not reached.
 */
#include "level/CutsceneTimeline.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace ms {

namespace {
// Smoothstep: each stretch between two keys starts and ends at rest, as a camera operator would.
float Smooth(float t) { return t * t * (3 - 2 * t); }
}  // namespace

void CutsceneTimeline::Start() { StartSequence(Play()); }

void CutsceneTimeline::OnDisable() { StopAllSequences(); }

CutsceneKey CutsceneTimeline::PoseAt(const CutsceneTrack& track, float seconds) {
  if (track.keys.empty()) return {};
  if (seconds <= track.keys.front().time) return track.keys.front();
  for (std::size_t i = 1; i < track.keys.size(); ++i) {
    const CutsceneKey& from = track.keys[i - 1];
    const CutsceneKey& to = track.keys[i];
    if (seconds >= to.time) continue;
    const float span = to.time - from.time;
    // With keys at 2 and 4 seconds, 2.5 is a quarter of the span and eases to about 0.156 of the
    // way.
    const float t = span > 0 ? Smooth((seconds - from.time) / span) : 1.0f;
    return {seconds, from.localPosition + (to.localPosition - from.localPosition) * t,
            Quaternion::Slerp(from.localRotation, to.localRotation, t)};
  }
  return track.keys.back();
}

void CutsceneTimeline::Pose(float seconds) const {
  for (const CutsceneTrack& track : tracks) {
    GameObject* target = track.target.get();
    if (!target || track.keys.empty()) continue;
    const CutsceneKey pose = PoseAt(track, seconds);
    target->transform().localPosition = pose.localPosition;
    if (track.turns) target->transform().localRotation = pose.localRotation;
  }
}

Sequence CutsceneTimeline::Play() {
  const double start = engine().time().gameTime();
  for (;;) {
    const auto elapsed = static_cast<float>(engine().time().gameTime() - start);
    // Capped at duration, so a long last frame still lands on the end pose, and that pose is set
    // before onEnd runs.
    Pose(std::min(elapsed, duration));
    if (elapsed + 1e-6f >= duration) break;
    co_await NextFrame{};
  }
  onEnd.Invoke();
}

const FieldTable& CutsceneTimeline::fields() const {
  static const FieldTable table = {
      MS_FIELD(CutsceneTimeline, duration),
  };
  return table;
}

}  // namespace ms
