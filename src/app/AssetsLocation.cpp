/*
 * Finds the assets folder by trying candidates in order, the one relative to the executable before
 * the one compiled in, and throws with the list of folders tried if none holds the marker file.
 */
#include "app/AssetsLocation.h"

#include <stdexcept>
#include <string>
#include <system_error>

namespace ms {

namespace {
// Every assets folder holds the default weapon catalogue.
constexpr const char* kMarker = "Weapon.xml";
}  // namespace

std::vector<std::filesystem::path> AssetsCandidates(const std::filesystem::path& executable) {
  std::vector<std::filesystem::path> candidates;
  // An executable at /usr/bin/game gives /usr/share/missionshooter.
  if (!executable.empty()) candidates.push_back(executable.parent_path().parent_path() / "share" / "missionshooter");
  candidates.emplace_back(MISSIONSHOOTER_ASSETS_DIR);
  return candidates;
}

std::filesystem::path DefaultAssetsRoot() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  std::string looked;
  // If the link could not be read, an empty path is passed and only the compiled-in folder is
  // tried.
  for (const auto& folder : AssetsCandidates(error ? std::filesystem::path() : executable)) {
    if (std::filesystem::is_regular_file(folder / kMarker, error)) return folder;
    looked += "\n  " + folder.string();
  }
  throw std::runtime_error(std::string("cannot find the game's assets (") + kMarker + "); looked in:" + looked);
}

}  // namespace ms
