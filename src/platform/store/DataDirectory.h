#pragma once
// The folder that holds the player's files (preferences, logs) between runs.

#include <filesystem>

namespace ms {

// $XDG_DATA_HOME/missionshooter, else $HOME/.local/share/missionshooter.
// Throws std::runtime_error when neither variable gives an absolute path.
std::filesystem::path DefaultDataDirectory();

// Creates `directory` with its parents and checks that files can be created in it. Throws
// std::runtime_error "cannot use data directory <path>: <reason>" otherwise, before the game
// plays a frame that it could not save.
void PrepareDataDirectory(const std::filesystem::path& directory);

}  // namespace ms
