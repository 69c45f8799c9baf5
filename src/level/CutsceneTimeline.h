#pragma once
// A cutscene of our own: moves objects (a camera, a helicopter) through keyframed poses over game
// time and, at its end, runs its end actions (the operation that hands over or wins the
// mission). It plays once, from its first frame; hiding its object stops it for good, so a
// cutscene that was skipped runs no end actions.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/Widgets.h"

namespace ms {

struct CutsceneKey {
  float time = 0;  // seconds from the start of the cutscene
  Vector3 localPosition{};
  Quaternion localRotation{};
};

// The poses one object takes, keys in time order; between two keys it moves smoothly. A track
// that does not turn its object only moves it, and leaves the turning to another (a look-at).
struct CutsceneTrack {
  Ref<GameObject> target;
  std::vector<CutsceneKey> keys;
  bool turns = true;
};

class CutsceneTimeline final : public Component {
 public:
  std::vector<CutsceneTrack> tracks;
  float duration = 0;  // seconds of game time; the end actions run when it has passed
  WidgetEvent<> onEnd;

  void Start() override;
  void OnDisable() override;

  // The pose a track gives at `seconds` into the cutscene (held before the first and after the
  // last key).
  static CutsceneKey PoseAt(const CutsceneTrack& track, float seconds);

  const FieldTable& fields() const override;

 private:
  Sequence Play();
  void Pose(float seconds) const;
};

}  // namespace ms
