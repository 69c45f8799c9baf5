#pragma once
// Work that runs beside the game's frames (a file written and synced to a disk), so that a frame
// never waits for it: on a thread of its own where the platform has threads; at once where it has
// none (the browser, whose files live in memory, so the work is quick). A browser without threads
// cannot start one: its library, asked to, would wait forever.

#include <future>
#include <utility>

namespace ms {

// Starts `work`; the future holds what it returns.
template <class Work>
auto StartBackgroundWork(Work work) -> std::future<decltype(work())> {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  std::promise<decltype(work())> done;
  done.set_value(work());
  return done.get_future();
#else
  return std::async(std::launch::async, std::move(work));
#endif
}

}  // namespace ms
