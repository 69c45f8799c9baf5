#pragma once
// The scenes' build indices, as every layer that loads or checks a scene names them.

namespace ms::scenes {

inline constexpr int kBoot = 0;
inline constexpr int kMainMenu = 1;
inline constexpr int kLoading = 2;
inline constexpr int kGameplay = 3;

}  // namespace ms::scenes
