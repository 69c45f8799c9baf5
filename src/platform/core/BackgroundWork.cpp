#include "platform/core/BackgroundWork.h"

namespace ms {

std::future<std::string> StartBackgroundWork(std::function<std::string()> work) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  // A browser without threads cannot start one; asking its library to would wait forever.
  std::promise<std::string> done;
  done.set_value(work());
  return done.get_future();
#else
  return std::async(std::launch::async, std::move(work));
#endif
}

}  // namespace ms
