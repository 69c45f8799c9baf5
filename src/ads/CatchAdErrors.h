#pragma once
// Every ad operation runs its body through here: an error from the SDK is written to the debug
// log with the operation's name and its message (our trace), ends the operation, and never
// reaches the caller.

#include <exception>
#include <string_view>

namespace ms {

class Engine;

void LogAdError(Engine& engine, std::string_view operation, std::string_view what);

// True when the body ran to its end.
template <class F>
bool CatchAdErrors(Engine& engine, std::string_view operation, F&& body) {
  try {
    body();
    return true;
  } catch (const std::exception& e) {
    LogAdError(engine, operation, e.what());
  } catch (...) {
    LogAdError(engine, operation, "unknown error");
  }
  return false;
}

}  // namespace ms
