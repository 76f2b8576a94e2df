/*
 * Reads the clock, converts dates to and from text, and does arithmetic on them. The arithmetic
 * goes through a single number, the milliseconds since 0001-01-01: ToMillis makes it from the
 * fields and FromMillis turns it back. Format and Parse work on the fields alone. Now and UtcNow
 * share fixedNow, which replaces the system clock while it holds a time.
 */
#include "platform/Clock.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>

#include "platform/Log.h"

namespace platform {

namespace {

// Now and UtcNow both return this unchanged, with no zone offset between them.
std::optional<DateTime> fixedNow;

constexpr int64_t kMillisPerDay = 86'400'000;

// Bounds keep the millisecond count far from int64 overflow even for nonsense fields.
constexpr int64_t kFieldLimit = 1'000'000;
// This many years is about 3.2e15 ms, while int64 holds about 9.2e18.
constexpr int64_t kYearLimit = 100'000;

int64_t Clamped(int64_t value, int64_t limit) { return std::clamp(value, -limit, limit); }

// Rounds down, where C++ division rounds towards zero: -1 / 12 is 0, but the result here is -1.
// Dates before the epoch and months below 1 depend on it.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days since 0001-01-01 (Howard Hinnant's civil-from-days algorithm, shifted).
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
  // Years are counted from March, which puts the leap day at the very end; January and February
  // belong to the year before.
  year -= month <= 2;
  const int64_t era = FloorDiv(year, 400);
  const int64_t yearOfEra = year - era * 400;
  // The fraction gives the days before a month counted from March: 31 for April (155 / 5) and 61
  // for May (308 / 5).
  const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  constexpr int64_t kDaysFromMarch0000ToJan0001 = 306;
  return era * 146097 + dayOfEra - kDaysFromMarch0000ToJan0001;
}

// The inverse of DaysFromCivil, so the shift of 306 days and the March-based year must match there
// and here.
void CivilFromDays(int64_t days, DateTime& out) {
  days += 306;
  const int64_t era = FloorDiv(days, 146097);
  const int64_t dayOfEra = days - era * 146097;
  // Leap days are taken out before dividing by 365. The last day of a 400-year era, 146096,
  // becomes 146096 - 100 + 4 - 1 = 145999, which gives year 399 and not 400.
  const int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
  out.day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  out.month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  out.year = static_cast<int>(yearOfEra + era * 400 + (out.month <= 2));
}

int64_t ToMillis(const DateTime& t) {
  // Months carry into years first: month 13 has index 12, so one year is added and month 1
  // remains; month 0 becomes December of the year before.
  const int64_t monthIndex = Clamped(t.month, kFieldLimit) - 1;
  const int64_t year = Clamped(t.year, kYearLimit) + FloorDiv(monthIndex, 12);
  const int64_t month = monthIndex - FloorDiv(monthIndex, 12) * 12 + 1;
  // The day is an offset from the first of the month, so January 32 becomes February 1 without a
  // table of month lengths.
  const int64_t days = DaysFromCivil(year, month, 1) + Clamped(t.day, kFieldLimit) - 1;
  const int64_t seconds =
      ((days * 24 + Clamped(t.hour, kFieldLimit)) * 60 + Clamped(t.minute, kFieldLimit)) * 60 +
      Clamped(t.second, kFieldLimit);
  return seconds * 1000 + Clamped(t.millisecond, kFieldLimit);
}

DateTime FromMillis(int64_t millis) {
  DateTime t;
  // Rounding down keeps the rest within 0 and kMillisPerDay - 1 even for negative input, so no
  // time field turns negative.
  const int64_t days = FloorDiv(millis, kMillisPerDay);
  int64_t rest = millis - days * kMillisPerDay;
  CivilFromDays(days, t);
  t.millisecond = static_cast<int>(rest % 1000);
  rest /= 1000;
  t.second = static_cast<int>(rest % 60);
  rest /= 60;
  t.minute = static_cast<int>(rest % 60);
  t.hour = static_cast<int>(rest / 60);
  return t;
}

const int64_t kEarliestMillis = ToMillis(DateTime{});
const int64_t kLatestMillis = ToMillis(DateTime{9999, 12, 31, 23, 59, 59, 999});

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month indexes the table and must be 1..12; IsValid tests it before calling.
int DaysInMonth(int year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsValid(const DateTime& t) {
  return t.year >= 1 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
         t.day <= DaysInMonth(t.year, t.month) && t.hour >= 0 && t.hour < 24 && t.minute >= 0 &&
         t.minute < 60 && t.second >= 0 && t.second < 60;
}

// Reads minDigits..maxDigits decimal digits from the front of text.
bool ReadNumber(std::string_view& text, size_t minDigits, size_t maxDigits, int& out) {
  size_t digits = 0;
  while (digits < text.size() && digits < maxDigits && text[digits] >= '0' && text[digits] <= '9')
    ++digits;
  // On failure neither text nor out is touched. Digits past maxDigits stay in text, so in "123/"
  // the separator read after a two-digit month meets '3' and fails.
  if (digits < minDigits) return false;
  std::from_chars(text.data(), text.data() + digits, out);
  text.remove_prefix(digits);
  return true;
}

bool ReadSeparator(std::string_view& text, char separator) {
  if (text.empty() || text.front() != separator) return false;
  text.remove_prefix(1);
  return true;
}

DateTime FromTm(const std::tm& tm, int millisecond) {
  return DateTime{
      tm.tm_year + 1900, tm.tm_mon + 1,           tm.tm_mday, tm.tm_hour,
      tm.tm_min,         std::min(tm.tm_sec, 59), millisecond};  // a leap second reads as :59
}

template <typename Convert>
DateTime SystemNow(Convert convert) {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto sinceEpoch =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch());
  // The remainder is negative for times before 1970: -1 becomes 999.
  const int millisecond = static_cast<int>(((sinceEpoch.count() % 1000) + 1000) % 1000);
  std::tm tm{};
  convert(&seconds, &tm);
  return FromTm(tm, millisecond);
}

}  // namespace

DateTime Clock::Now() {
  if (fixedNow) return *fixedNow;
  return SystemNow([](const std::time_t* s, std::tm* tm) { localtime_r(s, tm); });
}

DateTime Clock::UtcNow() {
  if (fixedNow) return *fixedNow;
  return SystemNow([](const std::time_t* s, std::tm* tm) { gmtime_r(s, tm); });
}

std::string Clock::Format(const DateTime& t) {
  // Six ints of up to 11 characters and five separators fit, even for nonsense fields.
  char text[96];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", t.month, t.day, t.year, t.hour,
                t.minute, t.second);
  return text;
}

std::optional<DateTime> Clock::Parse(std::string_view text) {
  DateTime t;
  const bool readAll = ReadNumber(text, 1, 2, t.month) && ReadSeparator(text, '/') &&
                       ReadNumber(text, 1, 2, t.day) && ReadSeparator(text, '/') &&
                       ReadNumber(text, 4, 4, t.year) && ReadSeparator(text, ' ') &&
                       ReadNumber(text, 1, 2, t.hour) && ReadSeparator(text, ':') &&
                       ReadNumber(text, 1, 2, t.minute) && ReadSeparator(text, ':') &&
                       ReadNumber(text, 1, 2, t.second);
  // Left-over text is refused too. The milliseconds stay 0, as the text form has none.
  if (!readAll || !text.empty() || !IsValid(t)) return std::nullopt;
  return t;
}

double Clock::SecondsBetween(const DateTime& from, const DateTime& to) {
  return static_cast<double>(ToMillis(to) - ToMillis(from)) / 1000.0;
}

DateTime Clock::AddSeconds(const DateTime& t, double seconds) {
  // NaN would pass through the clamp below and has no meaningful integer value, so it is caught
  // first.
  if (std::isnan(seconds)) {
    Log("Clock: AddSeconds got NaN seconds; time left unchanged");
    return t;
  }
  // Anything beyond the whole calendar span lands on an end anyway.
  constexpr double kSpanSeconds = 4e11;
  // The clamp must come before the rounding: infinity becomes 4e14 ms, which fits in int64.
  const auto delta =
      static_cast<int64_t>(std::llround(std::clamp(seconds, -kSpanSeconds, kSpanSeconds) * 1000.0));
  // Adding 0 seconds still normalises the fields, since they go through milliseconds and back.
  return FromMillis(std::clamp(ToMillis(t) + delta, kEarliestMillis, kLatestMillis));
}

void Clock::SetFixedNow(std::optional<DateTime> t) { fixedNow = t; }

}  // namespace platform
