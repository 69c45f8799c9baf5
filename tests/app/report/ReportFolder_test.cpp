/*
 * Lays out one folder for each state a report destination can be in, then passes the paths to
 * ms::CheckReportDestination. Each case carries a fragment its refusal must contain, or nullptr
 * when the path must be accepted. A refusal arrives as a std::runtime_error, so the try block
 * covers accepted paths and the catch block refused ones.
 */
#include "app/report/ReportFolder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/FileFaults.h"

namespace {

namespace fs = std::filesystem;
using ms::testing_support::TempFolder;

// Only a missing or empty folder or an earlier report takes a report; the check itself touches
// nothing, so the file-system root is safe to name here.
TEST(ReportFolderTest, OnlyAnEmptyFolderOrAnEarlierReportMayBeReplaced) {
  TempFolder dir("report-folder");
  fs::create_directories(dir.path() / "earlier" / "runs");
  std::ofstream(dir.path() / "earlier" / "report.json") << "{}";
  fs::create_directory(dir.path() / "empty");
  fs::create_directory(dir.path() / "notes");
  std::ofstream(dir.path() / "notes" / "plan.txt") << "notes";
  std::ofstream(dir.path() / "afile") << "a file";
  struct Case {
    fs::path destination;
    const char* refusal;  // nullptr: accepted
  };
  const Case cases[] = {
      {dir.path() / "new", nullptr},
      {dir.path() / "empty", nullptr},
      {dir.path() / "earlier/", nullptr},
      {dir.path() / "notes", "holds files that are not a report"},
      {dir.path() / "afile", "is a file"},
      {dir.path() / "missing" / "report", "is not a folder"},
      {"/", "name a folder of its own"},
      {dir.path() / "notes" / "..", "holds files that are not a report"},
  };
  for (const Case& c : cases) {
    try {
      ms::CheckReportDestination(c.destination);
      // Reached when the check did not throw, so a case that expects a refusal fails here.
      EXPECT_EQ(c.refusal, nullptr) << c.destination << " was taken";
    } catch (const std::runtime_error& e) {
      // Stops the test before the next line, which would hand a null fragment to find.
      ASSERT_NE(c.refusal, nullptr) << c.destination << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find(c.refusal), std::string::npos) << e.what();
    }
  }
}

}  // namespace
