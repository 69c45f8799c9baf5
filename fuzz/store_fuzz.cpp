// The store opener on damaged database bytes: the file opens with the values it holds, or is set
// aside and the store starts empty; it never crashes and never fails to open.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/PrefStore.h"
#include "platform/SqlitePrefPersistence.h"

namespace {

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "store-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return std::filesystem::path(pattern);
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path folder = Folder();
  for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(entry.path());
  const std::filesystem::path file = folder / "prefs.sqlite";
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  // A throw is a finding: damaged bytes must never keep the game from starting.
  auto opened = ms::SqlitePrefPersistence::Open(file, [](std::string) {});
  ms::PrefStore store(std::move(opened.persistence));
  store.SetInt("gold", 1);
  store.CommitFrame();
  return 0;
}
