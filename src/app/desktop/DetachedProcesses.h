#pragma once
// Programs the desktop game starts and does not wait for (the link opener). Each is started from
// its argument vector as it stands, with no shell between, so no argument is split or run as a
// command. Finished ones are reaped at every later start and at the end, so none is left as a
// zombie for the rest of a long session.

#include <sys/types.h>

#include <string>
#include <vector>

namespace ms {

class DetachedProcesses {
 public:
  DetachedProcesses() = default;
  ~DetachedProcesses();
  DetachedProcesses(const DetachedProcesses&) = delete;
  DetachedProcesses& operator=(const DetachedProcesses&) = delete;

  // Starts `arguments[0]`, found on the PATH, with the arguments as given; returns why it could
  // not start, or empty when it did.
  std::string Start(const std::vector<std::string>& arguments);
  // Started and not yet seen to have finished.
  std::size_t unfinished() const { return children_.size(); }
  // Forgets the children that have finished; never waits.
  void ReapFinished();

 private:
  std::vector<pid_t> children_;
};

}  // namespace ms
