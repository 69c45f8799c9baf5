#pragma once
// Text resources and object templates, loaded by path. Text lives in files under the assets
// folder; templates are builders registered by the scene layer under a path.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace ms {

class Engine;
class GameObject;

class Resources {
 public:
  using TemplateBuilder = std::function<GameObject&(Engine&, GameObject* parent)>;

  explicit Resources(std::filesystem::path assetsRoot) : root_(std::move(assetsRoot)) {}

  const std::filesystem::path& root() const { return root_; }
  void SetRoot(std::filesystem::path root) { root_ = std::move(root); }

  // The largest text resource read; the game's own are a few kilobytes.
  static constexpr std::size_t kLargestText = 16u << 20;
  // The text of the resource at `path` (relative, without extension; ".xml", ".txt" and ".json"
  // are tried in that order). nullopt when no such file exists. Throws std::runtime_error naming
  // the file when it cannot be read or is larger than kLargestText.
  std::optional<std::string> LoadText(std::string_view path) const;
  // The file a text resource comes from, for messages; empty when there is none.
  std::filesystem::path Locate(std::string_view path) const;

  void RegisterTemplate(std::string path, TemplateBuilder builder);
  bool HasTemplate(std::string_view path) const;
  // Builds a new object from the template at `path`; nullptr when there is no such template.
  GameObject* Instantiate(Engine& engine, std::string_view path, GameObject* parent = nullptr) const;

 private:
  std::filesystem::path root_;
  std::map<std::string, TemplateBuilder, std::less<>> templates_;
};

}  // namespace ms
