#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A civil date and time (proleptic Gregorian, no time zone attached).
struct DateTime {
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  int millisecond = 0;
  auto operator<=>(const DateTime&) const = default;
};

// Wall-clock time and the game's one date-and-time text form.
class Clock {
 public:
  static DateTime Now();  // local time
  static DateTime UtcNow();
  // "MM/dd/yyyy HH:mm:ss", e.g. "12/22/2026 21:07:45". Milliseconds are not written.
  static std::string Format(const DateTime& t);
  // Reads Format's text back (single-digit month, day and time fields are
  // accepted too). Anything else, or a date that does not exist, gives nullopt.
  static std::optional<DateTime> Parse(std::string_view text);
  // to - from in seconds, milliseconds included. Out-of-range fields carry
  // over (month 13 is January of the next year).
  static double SecondsBetween(const DateTime& from, const DateTime& to);
  // The result is normalised and kept within years 1..9999.
  static DateTime AddSeconds(const DateTime& t, double seconds);
  // Pins both Now and UtcNow to t (tests, the simulator); nullopt unpins.
  static void SetFixedNow(std::optional<DateTime> t);
};

}  // namespace platform
