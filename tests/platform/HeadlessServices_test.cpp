/*
 * Checks the date text format both ways and that the local clock follows engine time.
 */
#include "platform/HeadlessServices.h"

#include <gtest/gtest.h>

#include "platform/Engine.h"

namespace ms {
namespace {

TEST(LocalDateTime, TextRoundTripsAndRejectsJunk) {
  const LocalDateTime t{2026, 12, 23, 9, 5, 7};
  EXPECT_EQ(FormatLocalDateTime(t), "12/23/2026 09:05:07");
  LocalDateTime back;
  ASSERT_TRUE(ParseLocalDateTime("12/23/2026 09:05:07", back));
  EXPECT_EQ(FormatLocalDateTime(back), "12/23/2026 09:05:07");
  for (const char* junk : {"", "12/23/2026", "13/01/2026 00:00:00", "12/23/2026 09:05:07x"})
    EXPECT_FALSE(ParseLocalDateTime(junk, back)) << junk;
}

TEST(HeadlessServices, LocalClockRunsOnTheEngineRealTime) {
  auto services = std::make_unique<HeadlessServices>();
  services->startTime = {2026, 12, 31, 23, 59, 30};
  // The engine takes over the services below; this reference stays valid because moving the
  // pointer leaves the object where it is.
  HeadlessServices& host = *services;
  EngineOptions options;
  options.services = std::move(services);
  Engine engine(std::move(options));
  engine.RunSeconds(45);
  // 23:59:30 plus 45 s crosses midnight and the year, ending 15 s into January 1.
  EXPECT_EQ(FormatLocalDateTime(host.localNow()), "01/01/2027 00:00:15");
}

}  // namespace
}  // namespace ms
