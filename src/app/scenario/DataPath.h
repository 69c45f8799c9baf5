#pragma once
// Paths of the `file` steps and conditions: relative to the session's data directory, with
// `persistent/` naming the weapon catalogue's folder. A path may never leave those folders.

#include <filesystem>
#include <string>
#include <string_view>

namespace ms {
class GameSession;
}  // namespace ms

namespace ms::scenario {

// Why a scenario may not name this path (absolute, empty, climbing out with ".."), or empty.
std::string BadDataPath(std::string_view path);

// Where the path lies for this session. Throws Failure when it cannot be placed (no data
// directory, no catalogue folder).
std::filesystem::path ResolveDataPath(GameSession& session, std::string_view path);

}  // namespace ms::scenario
