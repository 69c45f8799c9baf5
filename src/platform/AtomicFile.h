#pragma once
// Writing a whole file so that a crash or a full disk leaves either the old content or the new one,
// never a mix. Every file the game writes goes through here.

#include <filesystem>
#include <string_view>

namespace ms {

// Writes `bytes` to a temporary file beside `file`, syncs it, renames it over `file` and syncs the
// folder. Throws std::runtime_error naming `file` on failure; the old file is then left as it was.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

}  // namespace ms
