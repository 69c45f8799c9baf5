/*
 * Finds text files under the root and object builders in a map, both by path; a missing entry
 * comes back as an empty path, nullopt or null.
 */
#include "platform/core/Resources.h"

#include "platform/store/AtomicFile.h"

namespace ms {

std::filesystem::path Resources::Locate(std::string_view path) const {
  if (path.empty() || path.find("..") != std::string_view::npos) return {};  // stay inside the assets
  const std::filesystem::path base = root_ / std::filesystem::path(path);
  std::error_code ec;
  // The exact name wins over the extensions. With the error code passed in, a check that fails
  // counts as no file instead of throwing.
  if (std::filesystem::is_regular_file(base, ec)) return base;
  for (const char* ext : {".xml", ".txt", ".json"}) {
    std::filesystem::path candidate = base;
    // Appends rather than replaces, so "wave.1" is tried as "wave.1.xml".
    candidate += ext;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return {};
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
  const std::filesystem::path file = Locate(path);
  if (file.empty()) return std::nullopt;
  return ReadFileIfPresent(file, kLargestText);
}

void Resources::RegisterTemplate(std::string path, TemplateBuilder builder) {
  // Registering a path again replaces its earlier builder.
  templates_.insert_or_assign(std::move(path), std::move(builder));
}

bool Resources::HasTemplate(std::string_view path) const { return templates_.find(path) != templates_.end(); }

GameObject* Resources::Instantiate(Engine& engine, std::string_view path, GameObject* parent) const {
  const auto it = templates_.find(path);
  if (it == templates_.end()) return nullptr;
  return &it->second(engine, parent);
}

}  // namespace ms
