#include "platform/store/DataFolderLock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "platform/FileFaults.h"

namespace ms {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using testing_support::TempFolder;

// A second hold on a folder, even from the same process, is refused naming the folder and the
// holder; once the first is let go the folder is free again, and an abandoned one can be taken.
TEST(DataFolderLockTest, OneHolderAtATimeAndTheRefusalNamesIt) {
  TempFolder folder;
  std::optional<DataFolderLock> first(DataFolderLock::Take(folder.path()));
  try {
    DataFolderLock::Take(folder.path());
    ADD_FAILURE() << "taken twice";
  } catch (const std::runtime_error& error) {
    EXPECT_THAT(error.what(), AllOf(HasSubstr("the data folder " + folder.path().string() + " is in use"),
                                    HasSubstr("(process " + std::to_string(::getpid()) + ")")));
  }
  EXPECT_EQ(DataFolderLock::TakeIfAbandoned(folder.path()), std::nullopt) << "it is held";
  first.reset();
  EXPECT_NE(DataFolderLock::TakeIfAbandoned(folder.path()), std::nullopt) << "its holder let it go";
  EXPECT_NO_THROW(DataFolderLock::Take(folder.path()));

  TempFolder neverAGames;
  EXPECT_EQ(DataFolderLock::TakeIfAbandoned(neverAGames.path()), std::nullopt) << "no lock file: not a game's folder";
}

}  // namespace
}  // namespace ms
