#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Small text tools shared by the level readers.
namespace leveltext {

// Removes spaces, tabs, carriage returns and the other ASCII blanks at both ends.
std::string_view Trim(std::string_view text);

// Splits at every separator and drops the empty pieces.
std::vector<std::string_view> SplitDroppingEmpty(std::string_view text, char separator);

// Every occurrence of `word` removed.
std::string RemoveAll(std::string_view text, std::string_view word);

bool StartsWith(std::string_view text, std::string_view prefix);

struct NumberedLine {
  int number;
  std::string_view text;
};

// The non-empty pieces between line feeds, after a UTF-8 byte order mark at
// the start. Lines are numbered from 1 with the empty ones counted, so
// messages match what an editor shows.
std::vector<NumberedLine> NonEmptyLines(std::string_view text);

// A decimal integer with optional sign, blanks around it allowed; nothing when
// the text is not such a number or does not fit an int.
std::optional<int> ParseInt(std::string_view text);

// `text` in double quotes for a one-line message: at most `limit` characters
// (then "..."), control characters, quotes, backslashes and bytes that are not
// UTF-8 written as escapes, so a refusal never echoes a huge or binary token.
constexpr size_t kQuoteLimit = 40;
std::string Quoted(std::string_view text, size_t limit = kQuoteLimit);

}  // namespace leveltext
