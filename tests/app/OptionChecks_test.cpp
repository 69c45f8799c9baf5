#include "app/OptionChecks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <string>

#include "platform/FileFaults.h"

namespace ms {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

struct Case {
  const char* name;
  CLI::Validator check;
  std::string text;
  std::string refusal;  // a piece of the error, or empty when the text is accepted
};

void ExpectVerdicts(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    std::string text = c.text;
    const std::string error = c.check(text);
    if (c.refusal.empty()) {
      EXPECT_EQ(error, "") << c.name << " '" << c.text << "'";
      EXPECT_EQ(text, c.text) << "a check leaves the text as typed";
    } else {
      EXPECT_THAT(error, HasSubstr(c.refusal)) << c.name << " '" << c.text << "'";
    }
  }
}

// Numbers are taken exactly as typed or refused: nothing saturates, rounds or stands for a default.
TEST(OptionChecksTest, NumbersAreExactFiniteAndInRange) {
  using namespace option_checks;
  ExpectVerdicts({
      {"seed", Seed(), "0", ""},
      {"seed", Seed(), "18446744073709551615", ""},
      {"seed", Seed(), "18446744073709551616", "outside 0 to 18446744073709551615"},
      {"seed", Seed(), "-1", "not a whole number"},
      {"seed", Seed(), "", "empty"},
      {"seed", Seed(), "1e3", "not a whole number"},
      {"seed", Seed(), " 7", "not a whole number"},
      {"seed", Seed(), "+7", "not a whole number"},
      {"frame", Integer(0), "9223372036854775807", ""},
      {"frame", Integer(0), "1e20", "not a whole number"},
      {"frame", Integer(0), "99999999999999999999", "outside"},
      {"missions", Integer(0, 2147483647), "2147483648", "outside 0 to 2147483647"},
      {"offset", Integer(-5, 5), "-5", ""},
      {"offset", Integer(-5, 5), "-6", "outside"},
      {"width", Integer(16, 8192), "15", "outside 16 to 8192"},
      {"width", Integer(16, 8192), "640.5", "not a whole number"},
      {"rate", Number(0, 1), "0.25", ""},
      {"rate", Number(0, 1), "1", ""},
      {"rate", Number(0, 1), "nan", "not a finite number"},
      {"rate", Number(0, 1), "-nan", "not a finite number"},
      {"rate", Number(0, 1), "inf", "not a finite number"},
      {"rate", Number(0, 1), "1.0000001", "above 1"},
      {"rate", Number(0, 1), "-0.1", "not above 0"},
      {"rate", Number(0, 1), "", "empty"},
      {"rate", Number(0, 1), "0.5x", "not a number"},
      {"dpi", Number(1, 2000), "1e400", "too large"},
      {"seconds", PositiveNumber(), "0.5", ""},
      {"seconds", PositiveNumber(), "0", "not above 0"},
      {"seconds", PositiveNumber(), "nan", "not a finite number"},
      {"version", NotEmpty(), "1.3", ""},
      {"version", NotEmpty(), "", "empty"},
  });
}

// Paths are refused before a run starts when the run could not use them at its end.
TEST(OptionChecksTest, PathsAreRefusedBeforeTheRunThatWouldFailOnThem) {
  using namespace option_checks;
  testing_support::TempFolder folder;
  const fs::path file = folder.path() / "summary.json";
  testing_support::WriteBytes(file, "{}");
  const fs::path fifo = folder.path() / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path link = folder.path() / "link";
  fs::create_symlink(file, link);
  const std::string missing = (folder.path() / "missing" / "out.json").string();
  std::vector<Case> cases = {
      {"output", OutputFile(), file.string(), ""},
      {"output", OutputFile(), (folder.path() / "new.json").string(), ""},
      {"output", OutputFile(), "", "empty"},
      {"output", OutputFile(), folder.path().string(), "is a folder"},
      {"output", OutputFile(), fifo.string(), "is a FIFO"},
      {"output", OutputFile(), link.string(), "is a symbolic link"},
      {"output", OutputFile(), missing, "does not exist"},
      {"input", InputFile(), file.string(), ""},
      {"input", InputFile(), link.string(), ""},
      {"input", InputFile(), fifo.string(), "is a FIFO"},
      {"input", InputFile(), folder.path().string(), "is a folder"},
      {"input", InputFile(), missing, "does not exist"},
      {"input", InputFile(), "", "empty"},
      {"data", DataFolder(), folder.path().string(), ""},
      {"data", DataFolder(), (folder.path() / "new").string(), ""},
      {"data", DataFolder(), file.string(), "not a folder"},
      {"data", DataFolder(), "", "empty"},
      {"out", OutputFolder(), (folder.path() / "pictures").string(), ""},
      {"out", OutputFolder(), file.string(), "not a folder"},
      {"out", OutputFolder(), "", "empty"},
  };
  // A device of the test's own (a second null device), where the system lets one be made.
  const fs::path device = folder.path() / "null";
  if (::mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0) {
    cases.push_back({"output", OutputFile(), device.string(), "is a device"});
    cases.push_back({"input", InputFile(), device.string(), "is a device"});
  }
  ExpectVerdicts(cases);
}

}  // namespace
}  // namespace ms
