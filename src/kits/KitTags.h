#pragma once
// Tags and object names the shooter kit looks for in a scene.

#include <string_view>

namespace ms::kittags {

inline constexpr std::string_view Player = "Player";
inline constexpr std::string_view Untagged = "Untagged";
// What a bullet or the aiming ray reacts to: enemy limbs and bodies, and hard props.
inline constexpr std::string_view Flesh = "Flesh";
inline constexpr std::string_view HitBox = "HitBox";
inline constexpr std::string_view Metal = "Metal";
// The text label that shows the ammunition of the weapon in hand.
inline constexpr std::string_view AmmoLabel = "bullet";
// The shared parent of the health bars drawn over enemies.
inline constexpr std::string_view HealthbarRoot = "HealthbarRoot";

// A bullet stops at and reacts to objects with one of these tags.
inline bool IsShootable(std::string_view tag) { return tag == Flesh || tag == HitBox || tag == Metal; }

}  // namespace ms::kittags
