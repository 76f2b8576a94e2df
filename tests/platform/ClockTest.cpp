/*
 * Checks the clock's text format, its calendar arithmetic and the switch that pins the current
 * time. Format and Parse are tested as inverses down to whole seconds, and SecondsBetween and
 * AddSeconds as inverses down to milliseconds. Parse answers bad text with nullopt, whereas
 * AddSeconds keeps its result within years 1 to 9999. The pinned time is static, so a test that
 * sets it must also release it.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/Clock.h"

namespace platform {
namespace {

// The text is month/day/year with padded fields and a 24-hour clock. The cases include both ends
// of the calendar, as a default DateTime is the first day of year 1, and 2000, a leap year because
// 400 divides it.
TEST(ClockTest, FormatAndParseRoundTrip) {
  struct Case {
    DateTime time;
    const char* text;
  };
  const Case cases[] = {
      {DateTime{}, "01/01/0001 00:00:00"},
      {DateTime{2026, 12, 22, 21, 7, 45}, "12/22/2026 21:07:45"},
      {DateTime{2024, 2, 29, 23, 59, 59}, "02/29/2024 23:59:59"},
      {DateTime{2000, 2, 29, 0, 0, 1}, "02/29/2000 00:00:01"},
      {DateTime{9999, 12, 31, 23, 59, 59}, "12/31/9999 23:59:59"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Clock::Format(c.time), c.text);
    EXPECT_EQ(Clock::Parse(c.text), c.time) << c.text;
  }
}

TEST(ClockTest, FormatDropsMilliseconds) {
  const DateTime withMillis{2026, 5, 4, 3, 2, 1, 987};
  DateTime whole = withMillis;
  whole.millisecond = 0;
  // The fraction is cut off, not rounded: 1.987 s reads back as 1 s.
  EXPECT_EQ(Clock::Parse(Clock::Format(withMillis)), whole);
}

// Parse is looser than Format about padding.
TEST(ClockTest, ParseAcceptsSingleDigitFields) {
  EXPECT_EQ(Clock::Parse("1/5/2026 9:07:4"), (DateTime{2026, 1, 5, 9, 7, 4}));
}

// The whole text has to match, with nothing before or after it, and an impossible date is refused
// instead of being moved to a nearby one. The long run of digits checks a number too big for an
// integer.
TEST(ClockTest, ParseRejectsBadText) {
  const char* rejected[] = {
      "",
      "garbage",
      "13/01/2026 00:00:00",  // month 13
      "00/10/2026 00:00:00",  // month 0
      "02/30/2026 10:00:00",  // no such day
      "02/29/2025 10:00:00",  // not a leap year
      "02/29/1900 10:00:00",  // a century, not a 400th year
      "04/31/2026 10:00:00",
      "01/00/2026 10:00:00",
      "01/01/0000 00:00:00",  // there is no year 0
      "01/01/2026 24:00:00",
      "01/01/2026 10:60:00",
      "01/01/2026 10:00:60",
      "01/01/2026 10:00:00 ",  // trailing junk
      "01/01/2026 10:00:00x",
      "01/01/2026 10:00",
      " 01/01/2026 10:00:00",
      "01/01/26 10:00:00",  // two-digit year
      "01/01/20260 10:00:00",
      "001/01/2026 10:00:00",
      "-1/01/2026 10:00:00",
      "+1/01/2026 10:00:00",
      "01-01-2026 10:00:00",
      "01/01/2026T10:00:00",
      "99999999999999999999/01/2026 10:00:00",
  };
  for (const char* text : rejected)
    EXPECT_EQ(Clock::Parse(text), std::nullopt) << '"' << text << '"';
  // The length is given because a plain C string would end at the NUL: 10 characters of date, the
  // NUL and 9 more make 20.
  EXPECT_EQ(Clock::Parse(std::string_view("01/01/2026\0 10:00:00", 20)), std::nullopt);
}

// The result is signed, negative when the second time is the earlier. Exact comparison works
// because every expected value is a whole number or 0.75, which a double holds exactly. The 485
// leap years are 500 multiples of 4, less 20 centuries, plus 5 multiples of 400.
TEST(ClockTest, SecondsBetweenCountsCalendarDays) {
  struct Case {
    DateTime from, to;
    double seconds;
  };
  const Case cases[] = {
      {DateTime{2026, 1, 31, 23, 59, 0}, DateTime{2026, 2, 1, 0, 1, 0}, 120},
      {DateTime{2025, 12, 31, 23, 0, 0}, DateTime{2026, 1, 1, 1, 0, 0}, 7200},
      {DateTime{2024, 2, 28}, DateTime{2024, 3, 1}, 2 * 86400},  // through a leap day
      {DateTime{2023, 2, 28}, DateTime{2023, 3, 1}, 86400},
      {DateTime{2026, 3, 1, 12}, DateTime{2026, 2, 28, 12}, -86400},
      {DateTime{2026, 1, 1, 0, 0, 0, 250}, DateTime{2026, 1, 1, 0, 0, 1, 0}, 0.75},
      {DateTime{}, DateTime{2, 1, 1}, 365 * 86400.0},
      // 0001-01-01 to 2001-01-01: 2000 years of which 485 leap years.
      {DateTime{}, DateTime{2001, 1, 1}, (2000 * 365 + 485) * 86400.0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Clock::SecondsBetween(c.from, c.to), c.seconds)
        << Clock::Format(c.from) << " -> " << Clock::Format(c.to);
}

TEST(ClockTest, AddSecondsCrossesMonthAndYearEnds) {
  EXPECT_EQ(Clock::AddSeconds(DateTime{2025, 12, 31, 23, 59, 30}, 45),
            (DateTime{2026, 1, 1, 0, 0, 15}));
  EXPECT_EQ(Clock::AddSeconds(DateTime{2024, 2, 28, 12}, 86400), (DateTime{2024, 2, 29, 12}));
  // Going back half a second borrows through every field, down to 28 February because 2026 is not
  // a leap year.
  EXPECT_EQ(Clock::AddSeconds(DateTime{2026, 3, 1}, -0.5),
            (DateTime{2026, 2, 28, 23, 59, 59, 500}));
}

// Sums beyond either end stop at the first or last moment, and a NaN leaves the start as it was.
// 1e300 fits no integer type, so the limit has to apply before any conversion to whole units.
TEST(ClockTest, AddSecondsStaysInsideTheCalendar) {
  EXPECT_EQ(Clock::AddSeconds(DateTime{}, -10), DateTime{});
  EXPECT_EQ(Clock::AddSeconds(DateTime{}, 1e300), (DateTime{9999, 12, 31, 23, 59, 59, 999}));
  const DateTime start{2026, 6, 1};
  EXPECT_EQ(Clock::AddSeconds(start, std::numeric_limits<double>::quiet_NaN()), start);
}

// The gap is about 207 million seconds plus 0.75, which a double still holds finely enough to
// restore the exact millisecond.
TEST(ClockTest, AddSecondsUndoesSecondsBetween) {
  const DateTime from{2019, 7, 14, 8, 30, 0, 125};
  const DateTime to{2026, 2, 3, 17, 5, 9, 875};
  EXPECT_EQ(Clock::AddSeconds(from, Clock::SecondsBetween(from, to)), to);
}

TEST(ClockTest, FixedNowPinsLocalAndUtc) {
  const DateTime pinned{2026, 12, 22, 21, 7, 45};
  Clock::SetFixedNow(pinned);
  EXPECT_EQ(Clock::Now(), pinned);
  // The pinned value is returned as it is by both calls, with no time zone shift between them.
  EXPECT_EQ(Clock::UtcNow(), pinned);
  // Releases the pin, which would otherwise stay for every later test in the process.
  Clock::SetFixedNow(std::nullopt);
  const DateTime now = Clock::UtcNow();
  EXPECT_NE(now, pinned);
  EXPECT_GE(now.year, 2024);
  EXPECT_TRUE(Clock::Parse(Clock::Format(Clock::Now())).has_value());
}

}  // namespace
}  // namespace platform
