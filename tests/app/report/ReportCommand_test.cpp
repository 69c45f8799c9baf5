// The report command through the real binary: bad input, a small report written whole, an
// earlier report replaced.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/BinaryRun.h"
#include "platform/FileFaults.h"

namespace {

namespace fs = std::filesystem;
using ms::testing_support::Outcome;
using ms::testing_support::ReadBytes;
using ms::testing_support::ReadOnlyFolder;
using ms::testing_support::RunBinary;
using ms::testing_support::TempFolder;

int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// Whatever is left beside the report: only the report itself.
std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class ReportCommandTest : public ::testing::Test {
 protected:
  std::string Out(const std::string& name = "report") const { return (dir_.path() / name).string(); }
  TempFolder dir_{"report"};
};

TEST_F(ReportCommandTest, BadInputIsAOneLineErrorAndWritesNothing) {
  std::ofstream(dir_.path() / "afile") << "not a folder";
  struct Case {
    std::string arguments;
    int status;
    std::string named;
  };
  const Case cases[] = {
      {"--seeds 9-3 --out " + Out(), 2, "9-3"},
      {"--seeds '' --out " + Out(), 2, "seed range"},
      {"--seeds 1-x --out " + Out(), 2, "1-x"},
      {"--jobs 0 --out " + Out(), 2, "--jobs"},
      {"--missions 0 --out " + Out(), 2, "--missions"},
      {"--fail-rate 2 --out " + Out(), 2, "--fail-rate"},
      {"--mode arcade --out " + Out(), 2, "arcade"},
      {"--seeds 1-2", 2, "--out"},
      {"--out " + Out("afile"), 2, "is a file"},
      {"--out " + Out("missing/report"), 1, "missing/report"},
  };
  for (const Case& c : cases) {
    const Outcome run = RunBinary("report --missions 1 " + c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.output;
    EXPECT_NE(run.output.find(c.named), std::string::npos) << c.arguments << "\n" << run.output;
    EXPECT_LE(Lines(run.output), 2) << c.arguments << "\n" << run.output;  // CLI11 adds a help hint
  }
  EXPECT_EQ(Entries(dir_.path()), std::vector<std::string>{"afile"});
}

TEST_F(ReportCommandTest, AFolderThatTakesNoFilesIsAnErrorAndLeavesNothing) {
  const fs::path locked = dir_.path() / "locked";
  fs::create_directory(locked);
  ReadOnlyFolder readOnly(locked);
  if (!readOnly.works()) GTEST_SKIP() << "this file system lets every user write";
  const Outcome run = RunBinary("report --seeds 1 --missions 1 --out " + (locked / "report").string());
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("cannot create the report folder"), std::string::npos) << run.output;
  EXPECT_TRUE(fs::is_empty(locked));
}

TEST_F(ReportCommandTest, ASmallReportIsWrittenWholeAndReplacesTheEarlierOne) {
  fs::create_directory(Out());
  std::ofstream(fs::path(Out()) / "report.json") << "{\"seedsRun\": 99}";
  std::ofstream(fs::path(Out()) / "report.html") << "an earlier report";
  const Outcome run = RunBinary("report --seeds 4-6 --missions 2 --mode classic --jobs 2 --out " + Out());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("3 of 3 seeds counted"), std::string::npos) << run.output;
  EXPECT_EQ(Entries(dir_.path()), std::vector<std::string>{"report"});  // no temporary folder left
  // Every seed counted: nothing kept beside the report but the report.
  EXPECT_EQ(Entries(Out()), (std::vector<std::string>{"report.html", "report.json"}));

  const auto report = nlohmann::json::parse(ReadBytes(fs::path(Out()) / "report.json"));
  EXPECT_EQ(report["seedsCounted"], 3);
  EXPECT_TRUE(report["failedSeeds"].empty());
  ASSERT_EQ(report["seeds"].size(), 3u);
  EXPECT_EQ(report["seeds"][0]["seed"], 4);
  EXPECT_EQ(report["seeds"][2]["seed"], 6);
  EXPECT_EQ(report["seedsRun"], 3);
  ASSERT_EQ(report["missions"].size(), 2u);
  EXPECT_EQ(report["missions"][1]["seeds"], 3);

  // The same seeds give the same figures, whatever ran beside them.
  const Outcome again = RunBinary("report --seeds 4-6 --missions 2 --mode classic --jobs 1 --out " + Out());
  ASSERT_EQ(again.status, 0) << again.output;
  const auto second = nlohmann::json::parse(ReadBytes(fs::path(Out()) / "report.json"));
  EXPECT_EQ(second["missions"], report["missions"]);

  const std::string page = ReadBytes(fs::path(Out()) / "report.html");
  EXPECT_NE(page.find("uPlot"), std::string::npos);
  // Nothing is fetched: the page opens from disk.
  EXPECT_EQ(page.find(" src="), std::string::npos);
  EXPECT_EQ(page.find("<link"), std::string::npos);
}

}  // namespace
