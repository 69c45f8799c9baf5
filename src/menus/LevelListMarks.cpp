/*
 * Re-reads the cleared flags on enabling and on every update, and sets each mission's badge and
 * play-next frame to match.
 */
#include "menus/LevelListMarks.h"

#include "foundation/Progress.h"
#include "foundation/SceneRefs.h"
#include "platform/core/Engine.h"

namespace ms {

// From the frame the list shows, not one frame later.
void LevelListMarks::OnEnable() { Refresh(); }

void LevelListMarks::Update() { Refresh(); }

void LevelListMarks::Refresh() {
  const Progress progress(static_cast<const PrefStore&>(engine().prefs()));
  for (std::size_t i = 0; i < cleared.size(); ++i) {
    const bool done = progress.Cleared(mode, static_cast<int>(i) + 1);
    scene_refs::Show(cleared[i], done);
    const Image* image = i < images.size() ? images[i].get() : nullptr;
    // A mission marked earlier and cleared since keeps its material, so the done test is what
    // removes its frame.
    if (i < next.size()) scene_refs::Show(next[i], !done && image && nextMaterial && image->material == nextMaterial);
  }
}

}  // namespace ms
