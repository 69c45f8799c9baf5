/*
 * Finds the folders that can hold the weapon file by building candidate paths under a root and
 * testing them on disk. The internal, external and engine folders are gathered once per engine and
 * kept in StorageState; the single-path lookups take the first of them, and the requiring one
 * throws when there is none. Device candidates pass through GetPersistentDataPath, which may
 * create the last folder and then proves it usable with a probe file. Both setters drop the kept
 * list, so the next lookup chooses again.
 */
#include "economy/WeaponStorage.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/PerEngine.h"

namespace ms {
namespace {

namespace fs = std::filesystem;
using Components = std::vector<std::string>;

// An empty engineDirectory means it was not set. For paths, no value means not chosen yet, while
// an empty list is a finished choice that found nothing and is not probed again.
struct StorageState {
  fs::path root = "/";
  std::string engineDirectory;
  std::optional<std::vector<std::string>> paths;  // chosen on first use
};

// Each engine (a run) chooses its directory once.
PerEngine<StorageState> state;
StorageState& State() { return state.value(); }

std::vector<Components> InternalCandidates(const std::string& app) {
  return {{"storage", "emulated", "0", "Android", "data", app, "files"}, {"data", "data", app, "files"}};
}

std::vector<Components> ExternalCandidates(const std::string& app) {
  return {{"storage", "sdcard0", "Android", "data", app, "files"},
          {"storage", "sdcard1", "Android", "data", app, "files"},
          {"mnt", "sdcard", "Android", "data", app, "files"}};
}

// Purely textual, with no disk access. Root "/tmp/t" and components "data", "data", "a.b", "files"
// give "/tmp/t/data/data/a.b/files". Components must be relative, since appending an absolute one
// would discard the root.
std::string PathUnderRoot(const Components& components) {
  fs::path path = State().root;
  for (const std::string& component : components) path /= component;
  return path.lexically_normal().string();
}

// Every Android device has these; a desktop or headless host has neither, and plays as the editor.
bool OnAndroidDevice() {
  // The error code overloads make an unreadable or absent folder count as false instead of
  // throwing.
  std::error_code error;
  return fs::is_directory(State().root / "storage", error) || fs::is_directory(State().root / "data" / "data", error);
}

// Stops at the first usable folder. Probing can create a directory, so going on would leave
// needless folders at later candidates.
std::optional<std::string> FirstAvailable(Engine& engine, const std::vector<Components>& candidates) {
  for (const Components& components : candidates)
    if (auto path = WeaponStorage::GetPersistentDataPath(engine, components)) return path;
  return std::nullopt;
}

std::optional<std::string> EngineDirectory() {
  if (State().engineDirectory.empty()) return std::nullopt;
  return State().engineDirectory;
}

constexpr std::string_view kProbePrefix = ".probe-";
// 7 characters of prefix and 32 hex digits make 39. This must stay in step with the format in
// ProbeFileName, or old probes are no longer recognised.
constexpr std::size_t kProbeNameLength = kProbePrefix.size() + 32;

// Each probe has a fresh name, so a run killed while it probed leaves one behind for good: the
// next probe of the folder clears them.
void RemoveEarlierProbes(const std::string& path) {
  std::error_code error;
  // Clearing is best effort: a folder that cannot be listed just ends the loop.
  for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    // Length, prefix and lowercase hex digits must all match, so other files in the folder are not
    // deleted.
    if (name.size() == kProbeNameLength && name.starts_with(kProbePrefix) &&
        name.find_first_not_of("0123456789abcdef", kProbePrefix.size()) == std::string::npos)
      ::unlink(it->path().c_str());
  }
}

std::string ProbeFileName() {
  std::random_device random;
  // Four groups of eight digits after the prefix fill 39 characters, and the terminator takes the
  // last one.
  char name[40];
  std::snprintf(name, sizeof name, ".probe-%08x%08x%08x%08x", random(), random(), random(), random());
  return name;
}

}  // namespace

void WeaponStorage::SetFileSystemRoot(std::filesystem::path root) {
  State().root = std::move(root);
  State().paths.reset();
}

void WeaponStorage::SetEnginePersistentDataPath(std::string directory) {
  State().engineDirectory = std::move(directory);
  State().paths.reset();
}

std::optional<std::string> WeaponStorage::persistentDataPath(Engine& engine) {
  const std::vector<std::string>& paths = persistentDataPaths(engine);
  if (paths.empty()) return std::nullopt;
  return paths.front();
}

// The reference points into the kept list, so a caller must not hold it across either setter,
// which destroys that list.
const std::vector<std::string>& WeaponStorage::persistentDataPaths(Engine& engine) {
  std::optional<std::vector<std::string>>& cached = State().paths;
  if (cached) return *cached;
  std::vector<std::string> paths;
  if (auto internal = persistentDataPathInternal(engine)) paths.push_back(*internal);
  if (auto external = persistentDataPathExternal(engine)) paths.push_back(*external);
  // Off a device the internal lookup has already returned the engine's directory, so this
  // comparison keeps it from being listed twice.
  if (auto own = EngineDirectory(); own && std::find(paths.begin(), paths.end(), *own) == paths.end())
    paths.push_back(*own);
  cached = std::move(paths);
  return *cached;
}

std::string WeaponStorage::RequirePersistentDataPath(Engine& engine) {
  if (auto path = persistentDataPath(engine)) return *path;
  std::string tried;
  if (OnAndroidDevice()) {
    const std::string app = engine.services().applicationIdentifier();
    std::vector<Components> candidates = InternalCandidates(app);
    for (Components& external : ExternalCandidates(app)) candidates.push_back(std::move(external));
    for (const Components& components : candidates) tried += PathUnderRoot(components) + ", ";
  } else {
    tried = "no Android storage under " + State().root.string() + ", ";
  }
  // An engine directory that was set would have been in the list, so reaching this point means it
  // is empty, as the message says.
  throw std::runtime_error("no writable folder for Weapons.xml: tried " + tried +
                           "and the engine's persistent-data directory is not set");
}

// Compares text only and probes nothing: a remembered device folder is returned even if it is not
// writable now. Without an engine directory, the remembered text comes back unchanged.
std::string WeaponStorage::ResolveRemembered(Engine& engine, const std::string& remembered) {
  const std::string app = engine.services().applicationIdentifier();
  for (const auto& candidates : {InternalCandidates(app), ExternalCandidates(app)})
    for (const Components& components : candidates)
      if (remembered == PathUnderRoot(components)) return remembered;
  if (const auto own = EngineDirectory()) return *own;
  return remembered;
}

std::optional<std::string> WeaponStorage::persistentDataPathInternal(Engine& engine) {
  // The engine's directory is returned as set, without the writability probe that device folders
  // go through.
  if (!OnAndroidDevice()) return EngineDirectory();
  return FirstAvailable(engine, InternalCandidates(engine.services().applicationIdentifier()));
}

std::optional<std::string> WeaponStorage::persistentDataPathExternal(Engine& engine) {
  if (!OnAndroidDevice()) return std::nullopt;
  return FirstAvailable(engine, ExternalCandidates(engine.services().applicationIdentifier()));
}

std::optional<std::string> WeaponStorage::GetPersistentDataPath(Engine& engine,
                                                                const std::vector<std::string>& components) {
  const std::string path = PathUnderRoot(components);
  try {
    // Only one level is ever created. For a path ending in "a.b/files", the folder "a.b" must
    // already exist, or the candidate is passed over without a log line. These overloads can
    // throw, which the catch below turns into "none".
    if (!fs::exists(fs::path(path).parent_path())) return std::nullopt;
    if (!fs::exists(path)) {
      engine.log().Info("creating directory: " + path);
      fs::create_directory(path);
    }
    if (IsDirectoryWritable(path)) return path;
    engine.log().Warning("persistent data path not writable: " + path);
  } catch (const std::exception& e) {
    engine.log().Error("Probing persistent data path " + path + " failed: " + e.what());
  }
  return std::nullopt;
}

bool WeaponStorage::IsDirectoryWritable(const std::string& path) {
  std::error_code error;
  if (!fs::is_directory(path, error)) return false;
  RemoveEarlierProbes(path);
  const fs::path probe = fs::path(path) / ProbeFileName();
  // O_EXCL makes the call fail if the name exists, so an existing file is never opened or altered
  // by the probe.
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  // A folder where files can be made but not removed counts as not writable.
  return ::unlink(probe.c_str()) == 0;
}

}  // namespace ms
