/*
 * Checks that a log listener may add listeners and write a line while it is being called, and that
 * the added ones hear both lines.
 */
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Clock.h"

namespace ms {
namespace {

TEST(Log, ListenersThatAddListenersOrWriteWhileTheyHearALineAreSafe) {
  Clock clock;
  Log log(clock);
  std::vector<std::string> heard;
  log.AddListener([&](const LogLine& line) {
    // Without this check the nested Warning would call this listener again and recurse without
    // end.
    if (line.text != "first") return;
    for (int i = 0; i < 16; ++i) log.AddListener([&](const LogLine& l) { heard.push_back(l.text); });
    log.Warning("from a listener");
  });
  log.Info("first");
  EXPECT_EQ(heard.size(), 32u) << "the added listeners hear the listener's line and the first";
  EXPECT_EQ(heard.front(), "from a listener");
  EXPECT_EQ(heard.back(), "first");
  EXPECT_TRUE(log.Contains("from a listener"));
  EXPECT_TRUE(log.Contains("first"));
}

}  // namespace
}  // namespace ms
