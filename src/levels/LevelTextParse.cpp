/*
 * Cuts level text into lines and tokens, turns tokens into numbers and quotes bad ones for
 * messages. Trim, SplitDroppingEmpty and NonEmptyLines return views into the caller's text, so
 * that text must outlive what they return; RemoveAll and Quoted build new strings. Quoted walks a
 * token one character at a time, copying the multi-byte characters Utf8Length recognises and
 * sending the other bytes through Escaped.
 */
#include "levels/LevelTextParse.h"

#include <charconv>

namespace leveltext {

namespace {

constexpr std::string_view kBlanks = " \t\r\n\f\v";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Bytes after the first one of a UTF-8 character carry the top bits 10.
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 character at the start of `text`, 0 if it is not one.
size_t Utf8Length(std::string_view text) {
  // Reads text[0] unchecked, so callers must pass a non-empty text.
  const auto lead = static_cast<unsigned char>(text[0]);
  size_t length = 0;
  // C0, C1 and F5 to FF never start a well-formed character and keep length 0.
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  if (lead >= 0xE0 && lead <= 0xEF) length = 3;
  if (lead >= 0xF0 && lead <= 0xF4) length = 4;
  if (length == 0 || text.size() < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    if (!IsContinuation(static_cast<unsigned char>(text[i]))) return 0;
  }
  const auto second = static_cast<unsigned char>(text[1]);
  // Overlong forms, surrogates and code points past U+10FFFF.
  if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
      (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F)) {
    return 0;
  }
  return length;
}

std::string Escaped(unsigned char byte) {
  switch (byte) {
    case '\r':
      return "\\r";
    case '\n':
      return "\\n";
    case '\t':
      return "\\t";
    case '"':
      return "\\\"";
    case '\\':
      return "\\\\";
    default:
      break;
  }
  if (byte >= 0x20 && byte < 0x7F) return std::string(1, static_cast<char>(byte));
  constexpr std::string_view kHex = "0123456789abcdef";
  return std::string("\\x") + kHex[byte >> 4] + kHex[byte & 0xF];
}

}  // namespace

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

std::vector<std::string_view> SplitDroppingEmpty(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(separator, start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) pieces.push_back(text.substr(start, end - start));
    // When no separator is left, end is the text's size, so start moves past it and the loop ends.
    start = end + 1;
  }
  return pieces;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

std::vector<NumberedLine> NonEmptyLines(std::string_view text) {
  // An editor's UTF-8 mark at the very start is no part of the first line.
  if (StartsWith(text, kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  std::vector<NumberedLine> lines;
  int number = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    ++number;
    if (end > start) lines.push_back({number, text.substr(start, end - start)});
    start = end + 1;
  }
  return lines;
}

std::string RemoveAll(std::string_view text, std::string_view word) {
  std::string result;
  size_t start = 0;
  while (true) {
    // An empty word would be found at start forever without advancing, so it counts as not found.
    const size_t found = word.empty() ? std::string_view::npos : text.find(word, start);
    if (found == std::string_view::npos) break;
    result.append(text.substr(start, found - start));
    start = found + word.size();
  }
  result.append(text.substr(start));
  return result;
}

std::optional<int> ParseInt(std::string_view text) {
  text = Trim(text);
  // from_chars takes a minus sign but not a plus sign.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses trailing text such as "12a", which from_chars alone would read as 12.
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

std::string Quoted(std::string_view text, size_t limit) {
  std::string quoted = "\"";
  size_t shown = 0;
  while (!text.empty() && shown < limit) {
    const size_t length = static_cast<unsigned char>(text[0]) < 0x80 ? 0 : Utf8Length(text);
    if (length > 0) {
      quoted.append(text.substr(0, length));
      text.remove_prefix(length);
    } else {
      quoted += Escaped(static_cast<unsigned char>(text[0]));
      text.remove_prefix(1);
    }
    // Counts characters, not bytes: an escape or a three-byte character takes one of the limit.
    ++shown;
  }
  if (!text.empty()) quoted += "...";
  return quoted + "\"";
}

}  // namespace leveltext
