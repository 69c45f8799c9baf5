/*
 * Vets the paths a scenario names and places them on disk. BadDataPath judges the text alone, and
 * ResolveDataPath then joins it to one of two folders without repeating those checks, so the text
 * must have been vetted first.
 */
#include "app/scenario/DataPath.h"

#include "app/GameSession.h"
#include "app/scenario/Context.h"
#include "economy/WeaponStorage.h"

namespace ms::scenario {

namespace {
constexpr std::string_view kCatalogueFolder = "persistent/";
}  // namespace

std::string BadDataPath(std::string_view text) {
  const std::filesystem::path path{std::string(text)};
  if (text.empty()) return "empty PATH";
  // The backslash and the root name catch Windows forms such as "\dir" and "C:file", which
  // is_absolute alone would let through.
  if (path.is_absolute() || path.has_root_name() || text.front() == '/' || text.front() == '\\')
    return "PATH '" + std::string(text) + "' must be relative to the data directory";
  // Compares whole path components, so "a/../b" is refused while "a..b" is an ordinary name.
  for (const auto& part : path)
    if (part == "..") return "PATH '" + std::string(text) + "' may not climb out of the data directory with '..'";
  if (text.back() == '/') return "PATH '" + std::string(text) + "' names a folder, not a file";
  return {};
}

std::filesystem::path ResolveDataPath(GameSession& session, std::string_view text) {
  if (text.starts_with(kCatalogueFolder)) {
    const auto folder = WeaponStorage::persistentDataPath(session.engine());
    if (!folder) throw Failure({}, "the weapon catalogue has no folder in this session");
    // The prefix is cut off: "persistent/x.json" becomes x.json in the catalogue's folder.
    return std::filesystem::path(*folder) / std::string(text.substr(kCatalogueFolder.size()));
  }
  const std::filesystem::path& root = session.dataDirectory();
  if (root.empty()) throw Failure({}, "this session keeps its files in memory; it has no data directory");
  return root / std::string(text);
}

}  // namespace ms::scenario
