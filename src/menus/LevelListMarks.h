#pragma once
// The marks on a level list that a player reads at a glance, kept in step while the list shows: a
// cleared mission carries its badge (won or skipped alike, as both clear it), and the mission to
// play next, the one whose image the list gave its marking material, carries its frame.

#include <memory>
#include <vector>

#include "foundation/MissionModes.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Widgets.h"

namespace ms {

struct Material;

class LevelListMarks final : public Component {
 public:
  MissionMode mode = MissionMode::Classic;  // the list's missions
  std::vector<Ref<GameObject>> cleared;    // mission n's badge at n - 1
  std::vector<Ref<Image>> images;          // mission n's image at n - 1
  std::vector<Ref<GameObject>> next;       // mission n's play-next frame at n - 1
  std::shared_ptr<Material> nextMaterial;  // the material of the next mission's image

  void OnEnable() override;
  void Update() override;

 private:
  void Refresh();
};

}  // namespace ms
