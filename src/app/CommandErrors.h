#pragma once
// How a subcommand ends on an error it did not expect: one line on the standard error, exit status 1.

#include <exception>
#include <iostream>

namespace ms {

// Runs `work`, which returns the command's exit status; an exception it throws becomes
// "missionshooter: WHAT" and status 1.
template <class Work>
int ExitStatusOf(Work&& work) {
  try {
    return work();
  } catch (const std::exception& e) {
    std::cerr << "missionshooter: " << e.what() << '\n';
    return 1;
  }
}

}  // namespace ms
