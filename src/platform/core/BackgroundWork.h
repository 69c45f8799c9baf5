#pragma once
// Work that runs beside the game's frames (a file written and synced to a disk), so that a frame
// never waits for it: on a thread of its own where the platform has threads; at once where it has
// none (the browser, whose files live in memory, so the work is quick).

#include <functional>
#include <future>
#include <string>

namespace ms {

// Starts `work`; the future holds what it returns (by convention an error, empty on success).
std::future<std::string> StartBackgroundWork(std::function<std::string()> work);

}  // namespace ms
