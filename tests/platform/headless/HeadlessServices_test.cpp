/*
 * Covers the date and time helpers and the simulated wall clock built on them. The helpers convert
 * between text, local time and seconds since the Unix epoch; the clock advances with the engine's
 * running time and can be set or shifted to another UTC offset while it runs.
 */
#include "platform/headless/HeadlessServices.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

TEST(LocalDateTime, TextRoundTripsAndRejectsJunk) {
  const LocalDateTime t{2026, 12, 23, 9, 5, 7};
  EXPECT_EQ(FormatLocalDateTime(t), "12/23/2026 09:05:07");
  LocalDateTime back;
  ASSERT_TRUE(ParseLocalDateTime("12/23/2026 09:05:07", back));
  EXPECT_EQ(FormatLocalDateTime(back), "12/23/2026 09:05:07");
  // One case each for no text, a missing time, a month out of range and trailing characters.
  for (const char* junk : {"", "12/23/2026", "13/01/2026 00:00:00", "12/23/2026 09:05:07x"})
    EXPECT_FALSE(ParseLocalDateTime(junk, back)) << junk;
}

TEST(HeadlessServices, LocalClockRunsOnTheEngineRealTime) {
  auto services = std::make_unique<HeadlessServices>();
  services->startTime = {2026, 12, 31, 23, 59, 30};
  // Taken before the engine becomes the owner; the object itself stays where it is, so the
  // reference remains good while the engine lives.
  HeadlessServices& host = *services;
  EngineOptions options;
  options.services = std::move(services);
  Engine engine(WithHeadlessHost(std::move(options)));
  engine.RunSeconds(45);
  // 23:59:30 plus 45 seconds crosses midnight, the month and the year at once.
  EXPECT_EQ(FormatLocalDateTime(host.localNow()), "01/01/2027 00:00:15");
}

TEST(LocalDateTime, IsoTextAndOffsets) {
  struct Case {
    const char* text;
    bool valid;
    const char* local;  // as the game stores it
    int offset;         // minutes east of UTC, -1000 for none given
  };
  // The pairs sit on either side of a rule: February 29 exists in 2028 but not in 2026, -12:00 is
  // accepted but +15:00 is not, and an offset needs its colon.
  const Case cases[] = {
      {"2026-12-24T10:30", true, "12/24/2026 10:30:00", -1000},
      {"2028-02-29T23:59:59Z", true, "02/29/2028 23:59:59", 0},
      {"2026-06-01T08:00:00+05:30", true, "06/01/2026 08:00:00", 330},
      {"2026-06-01T08:00:00-12:00", true, "06/01/2026 08:00:00", -720},
      {"2026-02-29T00:00", false, "", 0},
      {"2026-12-24 10:30", false, "", 0},
      {"2026-12-24T24:00", false, "", 0},
      {"2026-12-24T10:30+15:00", false, "", 0},
      {"2026-12-24T10:30+0530", false, "", 0},
      {"2026-12-24T10:30Zjunk", false, "", 0},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseIsoDateTime(c.text);
    ASSERT_EQ(parsed.has_value(), c.valid) << c.text;
    if (!parsed) continue;
    EXPECT_EQ(FormatLocalDateTime(parsed->local), c.local) << c.text;
    // Keeps a text without an offset apart from one ending in Z, whose offset is a real 0.
    EXPECT_EQ(parsed->utcOffsetMinutes.value_or(-1000), c.offset) << c.text;
  }
  EXPECT_EQ(UnixSeconds({1970, 1, 1, 5, 30, 0, 330}), 0) << "05:30 at +05:30 is the epoch";
  EXPECT_EQ(FormatLocalDateTime(LocalDateTimeAt(0, -60)), "12/31/1969 23:00:00");
}

TEST(HeadlessServices, ClockCanBeSetAndMovedToAnotherZoneWhileItRuns) {
  auto services = std::make_unique<HeadlessServices>();
  HeadlessServices& host = *services;
  EngineOptions options;
  options.services = std::move(services);
  Engine engine(WithHeadlessHost(std::move(options)));
  engine.RunSeconds(10);
  // The parsed time carries its +01:00 offset into the clock, so the instant set is 22:59:50 UTC.
  host.SetLocalNow(ParseIsoDateTime("2026-12-24T23:59:50+01:00")->local);
  const std::int64_t instant = host.utcNow();
  engine.RunSeconds(15);
  EXPECT_EQ(FormatLocalDateTime(host.localNow()), "12/25/2026 00:00:05");
  EXPECT_EQ(host.utcNow() - instant, 15);
  host.SetUtcOffset(-5 * 60);
  // 00:00:05 at +01:00 is 23:00:05 UTC, and five hours less gives 18:00:05 on the previous day.
  EXPECT_EQ(FormatLocalDateTime(host.localNow()), "12/24/2026 18:00:05") << "the instant stays, the wall clock moves";
  EXPECT_EQ(host.localNow().utcOffsetMinutes, -300);
  EXPECT_EQ(host.utcNow() - instant, 15);
}

}  // namespace
}  // namespace ms
