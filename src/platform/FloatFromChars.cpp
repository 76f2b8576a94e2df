/*
 * Reads a float or double from a character range with the grammar and results of std::from_chars.
 * NumberEnd first finds where the number ends; Read then stores infinities and NaNs directly and
 * hands a copy of other text to strtof or strtod, so these never see forms from_chars would
 * refuse, such as hex or a leading '+'. FloatFromChars goes straight to the library where the
 * feature macro promises floating-point support, and to PortableFloatFromChars otherwise.
 */
#include "platform/FloatFromChars.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace platform {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The letters of `word` at `at`, in either case.
bool HasWord(const char* at, const char* last, const char* word) {
  // Setting bit 0x20 lowers an ASCII letter, so `word` must be given in lower case.
  for (; *word; ++word, ++at) {
    if (at == last || (*at | 0x20) != *word) return false;
  }
  return true;
}

const char* SkipDigits(const char* at, const char* last) {
  while (at != last && IsDigit(*at)) ++at;
  return at;
}

// The end of the number from_chars would read at `first`, or `first` when there is none;
// `special` is set to an infinity or a NaN read there.
const char* NumberEnd(const char* first, const char* last, double& special, bool& isSpecial) {
  const char* at = first;
  const bool negative = at != last && *at == '-';
  if (negative) ++at;
  isSpecial = true;
  if (HasWord(at, last, "inf")) {
    special = negative ? -std::numeric_limits<double>::infinity()
                       : std::numeric_limits<double>::infinity();
    // The short form is enough by itself: "infin" ends after 3 characters, and only the full word
    // takes 8.
    return at + (HasWord(at, last, "infinity") ? 8 : 3);
  }
  if (HasWord(at, last, "nan")) {
    special = std::numeric_limits<double>::quiet_NaN();
    at += 3;
    // "nan(chars)" where the chars are letters, digits and '_'.
    if (at != last && *at == '(') {
      const char* close = at + 1;
      while (close != last && (IsDigit(*close) ||
                               ((*close | 0x20) >= 'a' && (*close | 0x20) <= 'z') || *close == '_'))
        ++close;
      if (close != last && *close == ')') at = close + 1;
    }
    return at;
  }
  isSpecial = false;
  const char* digits = at;
  at = SkipDigits(at, last);
  // A digit on either side of the point is enough: "5." and ".5" are numbers, "." and "-" are not.
  bool any = at != digits;
  if (at != last && *at == '.') {
    const char* fraction = at + 1;
    const char* end = SkipDigits(fraction, last);
    any = any || end != fraction;
    at = end;
  }
  if (!any) return first;
  if (at != last && (*at == 'e' || *at == 'E')) {
    const char* exponent = at + 1;
    if (exponent != last && (*exponent == '+' || *exponent == '-')) ++exponent;
    const char* end = SkipDigits(exponent, last);
    // An exponent without digits is left unread: "2e+" ends after the 2.
    if (end != exponent) at = end;
  }
  return at;
}

template <class Number>
std::from_chars_result Read(const char* first, const char* last, Number& value) {
  double special = 0;
  bool isSpecial = false;
  const char* end = NumberEnd(first, last, special, isSpecial);
  if (end == first) return {first, std::errc::invalid_argument};
  if (isSpecial) {
    value = static_cast<Number>(special);
    return {end, std::errc{}};
  }
  // The game never changes the C locale, so strtod reads '.' as the decimal point.
  const std::string text(first, end);
  // strtod sets errno on a range error but never clears it, so a stale ERANGE has to go first.
  errno = 0;
  Number read;
  // strtof rounds once, straight to float; going through double could round twice.
  if constexpr (sizeof(Number) == sizeof(float)) {
    read = std::strtof(text.c_str(), nullptr);
  } else {
    read = std::strtod(text.c_str(), nullptr);
  }
  // ERANGE may also come with a subnormal result, which is usable and kept; only overflow to
  // infinity or underflow to zero fails, and `value` then stays as it was.
  if (errno == ERANGE && (std::isinf(read) || read == 0))
    return {end, std::errc::result_out_of_range};
  value = read;
  return {end, std::errc{}};
}

}  // namespace

std::from_chars_result PortableFloatFromChars(const char* first, const char* last, float& value) {
  return Read(first, last, value);
}

std::from_chars_result PortableFloatFromChars(const char* first, const char* last, double& value) {
  return Read(first, last, value);
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
  return std::from_chars(first, last, value);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value);
}

#else

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
  return PortableFloatFromChars(first, last, value);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
  return PortableFloatFromChars(first, last, value);
}

#endif

}  // namespace platform
