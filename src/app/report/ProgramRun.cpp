/*
 * Starts a program, waits for it and returns its status with the full text of both output streams.
 * RunProgram gives the child one pipe per stream, Drain empties the two together, and the child is
 * reaped after that. A program that cannot start is reported in the same result.
 */
#include "app/report/ProgramRun.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace ms {

namespace {

// Reads both pipes to their end, whichever fills first, so neither can block the program.
void Drain(const int (&fds)[2], std::string (&texts)[2]) {
  bool open[2] = {true, true};
  while (open[0] || open[1]) {
    // poll skips a negative descriptor, so a finished stream cannot wake the loop again.
    pollfd polled[2] = {{open[0] ? fds[0] : -1, POLLIN, 0}, {open[1] ? fds[1] : -1, POLLIN, 0}};
    if (::poll(polled, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    for (int i = 0; i < 2; ++i) {
      // A hang-up without data also sets revents; the read then returns 0 and closes that stream's
      // turn.
      if (!open[i] || polled[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = ::read(fds[i], buffer, sizeof buffer);
      if (n > 0) texts[i].append(buffer, static_cast<std::size_t>(n));
      else if (n == 0 || errno != EINTR) open[i] = false;
    }
  }
}

}  // namespace

ProgramOutput RunProgram(const std::vector<std::string>& arguments) {
  ProgramOutput output;
  int outPipe[2];
  int errorPipe[2];
  // Close-on-exec keeps the raw pipe ends out of the child; the dup2 copies made below stay open
  // in it.
  if (::pipe2(outPipe, O_CLOEXEC) != 0) return {127, "", std::strerror(errno)};
  if (::pipe2(errorPipe, O_CLOEXEC) != 0) {
    ::close(outPipe[0]);
    ::close(outPipe[1]);
    return {127, "", std::strerror(errno)};
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errorPipe[1], STDERR_FILENO);
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(outPipe[1]);
  ::close(errorPipe[1]);
  if (spawned != 0) {
    ::close(outPipe[0]);
    ::close(errorPipe[0]);
    return {127, "", arguments[0] + ": " + std::strerror(spawned)};
  }
  const int fds[2] = {outPipe[0], errorPipe[0]};
  std::string texts[2];
  // The parent's write ends had to be closed first: while one is open here, read reports no end.
  Drain(fds, texts);
  ::close(outPipe[0]);
  ::close(errorPipe[0]);
  int raw = 0;
  while (::waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
  }
  // A child killed by SIGKILL (9) gives 137.
  output.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : WIFSIGNALED(raw) ? 128 + WTERMSIG(raw) : 1;
  output.out = std::move(texts[0]);
  output.error = std::move(texts[1]);
  return output;
}

}  // namespace ms
