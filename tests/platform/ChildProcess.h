#pragma once
// A stand-in game run as a child process for the crash tests: its standard output read line by
// line, its standard error kept off the test's output, and SIGKILL at a moment the test chooses.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace ms::testing_support {

class ChildProcess {
 public:
  ChildProcess(std::string program, std::vector<std::string> args) {
    args.insert(args.begin(), std::move(program));
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(fds[1], STDOUT_FILENO);
      const int null = ::open("/dev/null", O_WRONLY);
      if (null >= 0) ::dup2(null, STDERR_FILENO);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(fds[1]);
    output_ = ::fdopen(fds[0], "r");
  }
  ~ChildProcess() {
    if (pid_ > 0) {
      Kill();
      Wait();
    }
    std::fclose(output_);
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // The next line of the child's output; false once it has closed it.
  bool ReadLine(std::string& line) {
    char buffer[256];
    if (!std::fgets(buffer, sizeof buffer, output_)) return false;
    line = buffer;
    return true;
  }
  void Kill() const { ::kill(pid_, SIGKILL); }
  pid_t pid() const { return pid_; }
  // The child's wait status, once it has ended.
  int Wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
  }

 private:
  pid_t pid_;
  std::FILE* output_;
};

}  // namespace ms::testing_support
