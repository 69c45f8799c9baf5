#pragma once
// Where the game's text resources (the catalogue, mission tables, quotes, ad and link settings)
// are: installed beside the executable (PREFIX/bin/missionshooter finds PREFIX/share/missionshooter),
// else the source tree the executable was built from.

#include <filesystem>
#include <vector>

namespace ms {

// The folders looked in, in order, for an executable at `executable`.
std::vector<std::filesystem::path> AssetsCandidates(const std::filesystem::path& executable);

// The first candidate holding the catalogue, for the running executable. Throws
// std::runtime_error listing every folder looked in when none does.
std::filesystem::path DefaultAssetsRoot();

}  // namespace ms
