/*
 * Drives the energy panel's one-hour refill on a headless engine whose clock and UTC offset the
 * tests set. Opening the panel stores a start time in the preferences; later frames read it back,
 * show what is left of the hour and raise energy to 40 when it is over. The preferences are shared
 * by the panels a test opens in turn, so each loop destroys its panel before opening the next.
 * Warnings in the engine log show whether a stored start was rejected.
 */
#include "economy/EnergyTimer.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/HeadlessServices.h"

namespace ms {
namespace {

constexpr double kMinute = 60;

class EnergyTimerTest : public ::testing::Test {
 protected:
  EnergyTimerTest() {
    // The last field is the offset from UTC in minutes, so this is 00:30 at +01:00.
    services.SetLocalNow(LocalDateTime{2026, 3, 29, 0, 30, 0, 60});
  }
  // The panel opens: its first frame starts the hour.
  EnergyTimer& Open(int energy) {
    // The preferences are filled before the step below, because the first frame already works from
    // them.
    engine.prefs().SetInt("energy", energy);
    engine.prefs().SetInt("gold", 1234);
    engine.prefs().SetInt("cash", 7);
    GameObject& panel = engine.CreateObject("EnergyPanel");
    EnergyTimer& timer = panel.AddComponent<EnergyTimer>();
    timer.cashCount = &Label("cashCount");
    timer.goldCount = &Label("goldCount");
    timer.energyCount = &Label("energyCount");
    timer.time = &Label("time");
    engine.Step();
    return timer;
  }
  Text& Label(const char* name) { return engine.CreateObject(name).AddComponent<Text>(); }
  int Energy() { return engine.prefs().GetInt("energy", -1); }
  // Counts over the whole log, which keeps growing during a test, so a loop has to compare with an
  // earlier count.
  int Warnings() {
    int count = 0;
    for (const LogLine& line : engine.log().lines()) count += line.level == LogLevel::Warning;
    return count;
  }

  Engine engine{WithHeadlessHost()};
  // Declared after the engine because members are initialized in that order and this reference is
  // taken from it. The cast relies on the engine having been built with the headless host.
  HeadlessServices& services = static_cast<HeadlessServices&>(engine.services());
};

TEST_F(EnergyTimerTest, CountsAnHourFromTheOpeningThenRefillsToForty) {
  // 9 min 55 s leave 50:05, and 59.9 min are 3594 s, which leave 6 s. Energy already at 40 or
  // above shows zeros from the start and is not changed, so 55 stays 55 rather than dropping to
  // 40.
  const struct {
    int energy;
    double minutes;
    const char* shown;
    int after;
  } cases[] = {{12, 10, "00:50:00", 12},      {12, 9 + 55 / kMinute, "00:50:05", 12}, {12, 59.9, "00:00:06", 12},
               {12, 61, "00:00:00", 40},      {0, 60, "00:00:00", 40},                {40, 10, "00:00:00", 40},
               {55, 120, "00:00:00", 55}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "energy " << c.energy << " after " << c.minutes << " min");
    EnergyTimer& timer = Open(c.energy);
    engine.RunSeconds(c.minutes * kMinute);
    EXPECT_EQ(timer.time->text, c.shown);
    EXPECT_EQ(Energy(), c.after);
    EXPECT_EQ(timer.energyCount->text, std::to_string(c.after));
    EXPECT_EQ(timer.goldCount->text, "1234");
    EXPECT_EQ(timer.cashCount->text, "7");
    // A panel left alive would go on working with the same energy and start time as the next row's
    // panel.
    engine.Destroy(&timer.gameObject());
  }
  EXPECT_EQ(Warnings(), 0);
}

TEST_F(EnergyTimerTest, AChangeOfTimeZoneOrDaylightSavingNeitherShortensNorStretchesTheHour) {
  const struct {
    int offsetMinutes;
    const char* shownAfterTwentyMinutes;
  } moves[] = {{120, "00:40:00"}, {-300, "00:40:00"}, {60, "00:40:00"}, {840, "00:40:00"}, {-720, "00:40:00"}};
  for (const auto& move : moves) {
    SCOPED_TRACE(move.offsetMinutes);
    EnergyTimer& timer = Open(12);
    engine.RunSeconds(10 * kMinute);
    // The offset moves while the hour is running. A start compared as local wall time would be
    // wrong by the size of the move, for example a whole hour when 60 becomes 120.
    services.SetUtcOffset(move.offsetMinutes);
    engine.RunSeconds(10 * kMinute);
    EXPECT_EQ(timer.time->text, move.shownAfterTwentyMinutes);
    EXPECT_EQ(Energy(), 12);
    // 10 + 10 + 41 minutes make 61, just past the hour.
    engine.RunSeconds(41 * kMinute);
    EXPECT_EQ(Energy(), 40);
    // Back to the offset the fixture began with, so that the next row opens under the same
    // conditions.
    services.SetUtcOffset(60);
    engine.Destroy(&timer.gameObject());
  }
  EXPECT_EQ(Warnings(), 0);
}

TEST_F(EnergyTimerTest, TheStartIsStoredAsLocalTimeWithItsOffsetAndReadBackExactly) {
  // The rows cover a leap day, the last second of a year, a half-hour offset, a zero offset and
  // negative ones.
  const LocalDateTime times[] = {{2026, 3, 29, 0, 30, 0, 60},  {2026, 12, 31, 23, 59, 59, -300},
                                 {2024, 2, 29, 5, 0, 7, 330},  {2026, 6, 1, 12, 0, 0, 0},
                                 {2026, 1, 1, 0, 0, 0, -720}};
  for (const LocalDateTime& t : times) {
    services.SetLocalNow(t);
    EnergyTimer& timer = Open(12);
    const std::string stored = engine.prefs().GetString("energyTime");
    SCOPED_TRACE(stored);
    EXPECT_EQ(EnergyTimer::ParseStartTime(stored), services.utcNow());
    EXPECT_EQ(EnergyTimer::ParseStartTime(stored), UnixSeconds(t));
    engine.Destroy(&timer.gameObject());
  }
  EXPECT_EQ(EnergyTimer::FormatStartTime({2026, 3, 29, 0, 30, 0, 60}), "2026-03-29T00:30:00+01:00");
  // The sign stands for hours and minutes together: -330 minutes is written as -05:30.
  EXPECT_EQ(EnergyTimer::FormatStartTime({2026, 12, 31, 23, 59, 59, -330}), "2026-12-31T23:59:59-05:30");
}

TEST_F(EnergyTimerTest, AStartThatCannotBeReadRestartsTheHourFromNowWithAWarning) {
  const std::string cases[] = {
      "",
      "03/29/2026 00:30:00",        // the old form, no offset
      "2026-03-29T00:30:00",        // no offset: which instant it was is unknown
      "2026-02-30T10:00:00+01:00",  // no such day
      "2026-03-29T00:30:00+25:00",
      "garbage",
      std::string(100000, '9'),
      "\xff\xfe\x00\x01 2026-03-29T00:30:00+01:00",
      "2027-03-29T00:30:00+01:00",  // in the future
  };
  for (const std::string& text : cases) {
    // One of the texts is 100000 characters long, so the trace shows just its beginning.
    SCOPED_TRACE(text.substr(0, 40));
    EnergyTimer& timer = Open(12);
    engine.RunSeconds(5 * kMinute);
    // Replaced five minutes into the hour, so a restart is visible: the label goes back to
    // 01:00:00 instead of continuing from 55 minutes.
    engine.prefs().SetString("energyTime", text);
    const int warnings = Warnings();
    engine.Step();
    EXPECT_EQ(Warnings(), warnings + 1);
    EXPECT_EQ(timer.time->text, "01:00:00");
    EXPECT_EQ(EnergyTimer::ParseStartTime(engine.prefs().GetString("energyTime")), services.utcNow());
    engine.RunSeconds(30 * kMinute);
    EXPECT_EQ(timer.time->text, "00:30:00");
    // Still a single warning after 30 minutes of frames, because the restart stored a readable
    // start in place of the bad text.
    EXPECT_EQ(Warnings(), warnings + 1);
    EXPECT_EQ(Energy(), 12);
    engine.Destroy(&timer.gameObject());
  }
  // Whatever bytes the stored text held, the log lines must stay printable ASCII.
  for (const LogLine& line : engine.log().lines())
    for (const char c : line.text) EXPECT_TRUE(c >= ' ' && c <= '~') << line.text.substr(0, 80);
}

TEST_F(EnergyTimerTest, FullEnergyNeverReadsTheStart) {
  EnergyTimer& timer = Open(40);
  engine.prefs().SetString("energyTime", "garbage");
  engine.RunSeconds(1);
  EXPECT_EQ(timer.time->text, "00:00:00");
  EXPECT_EQ(Warnings(), 0);
  // The unreadable text serves as a probe: had it been read, it would have been replaced and a
  // warning logged, as in the test above.
  EXPECT_EQ(engine.prefs().GetString("energyTime"), "garbage");
}

}  // namespace
}  // namespace ms
