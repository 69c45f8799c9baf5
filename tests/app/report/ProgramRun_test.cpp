/*
 * Runs small shell commands through RunProgram and checks the exit status, how many bytes came out
 * and the error text.
 */
#include "app/report/ProgramRun.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgramRunTest, HandsBackTheStatusAndBothStreamsWhateverTheirSize) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::size_t outBytes;
    std::string errorHas;
  };
  // A program ended by a signal reports 128 plus the signal's number, 143 for SIGTERM; one that
  // cannot be found gives 127 with its name in the error text.
  const Case cases[] = {
      {{"sh", "-c", "printf out; printf err >&2; exit 3"}, 3, 3, "err"},
      // More than a pipe holds on each stream at once: neither may block the other.
      {{"sh", "-c", "head -c 300000 /dev/zero; head -c 300000 /dev/zero >&2"}, 0, 300000, ""},
      {{"sh", "-c", "kill -TERM $$"}, 128 + 15, 0, ""},
      {{"no-such-program-here"}, 127, 0, "no-such-program-here"},
  };
  for (const Case& c : cases) {
    const ms::ProgramOutput run = ms::RunProgram(c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments.back();
    EXPECT_EQ(run.out.size(), c.outBytes) << c.arguments.back();
    EXPECT_NE(run.error.find(c.errorHas), std::string::npos) << c.arguments.back() << ": " << run.error;
  }
}

}  // namespace
