/*
 * Parses a tab-separated table into a map of key to text and fit count, then answers lookups,
 * plural keys and number formatting from it. Parse trims and splits each line, unescapes the text
 * and records bad lines instead of stopping. The '@' entries sit in the same map, so PluralKey and
 * FormatNumber read the language's rules through Find. FillPlaceholders stands apart and needs no
 * table.
 */
#include "platform/TextTable.h"

#include <charconv>
#include <utility>

namespace platform {

namespace {

// Empty cells are kept, so columns hold their places: "a", tab, tab, "5" gives three cells. The
// views point into `line` and last only as long as its source.
std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> cells;
  for (size_t start = 0;;) {
    size_t tab = line.find('\t', start);
    cells.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
    if (tab == std::string_view::npos) return cells;
    start = tab + 1;
  }
}

std::string Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // A backslash before any other character yields that character, so "\\\\" gives one backslash;
    // a lone one at the very end stays as it is.
    if (text[i] == '\\' && i + 1 < text.size()) {
      char next = text[++i];
      out += next == 'n' ? '\n' : next == 't' ? '\t' : next;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The whole cell must be a positive number: "12" gives 12, while "12x", "-3", an empty cell or an
// overflow gives 0.
int ParseCount(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size() && value > 0 ? value : 0;
}

// Tabs stay, so a key followed by just a tab still has two cells and gets an empty text.
std::string_view TrimLineEnd(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
  return line;
}

}  // namespace

TextTable TextTable::Parse(std::string_view source, std::vector<std::string>* problems) {
  TextTable table;
  int number = 0;
  // With no newline left, `end` is the source's size, so `start` passes it and the loop ends after
  // the last line.
  for (size_t start = 0; start <= source.size();) {
    size_t end = source.find('\n', start);
    if (end == std::string_view::npos) end = source.size();
    std::string_view line = TrimLineEnd(source.substr(start, end - start));
    start = end + 1;
    ++number;
    if (line.empty() || line.front() == '#') continue;
    std::vector<std::string_view> cells = SplitTabs(line);
    if (number == 1 && cells[0] == "key") continue;
    if (cells.size() < 2 || cells[0].empty()) {
      if (problems) problems->push_back("line " + std::to_string(number) + ": no key and text");
      continue;
    }
    Entry entry{Unescape(cells[1]), cells.size() > 2 ? ParseCount(cells[2]) : 0};
    // emplace keeps the entry already there, so the first of two equal keys wins.
    if (!table.texts_.emplace(std::string(cells[0]), std::move(entry)).second && problems) {
      problems->push_back("line " + std::to_string(number) + ": " + std::string(cells[0]) +
                          " is given twice");
    }
  }
  return table;
}

const std::string* TextTable::Find(std::string_view key) const {
  auto it = texts_.find(key);
  return it == texts_.end() ? nullptr : &it->second.text;
}

std::vector<std::string> TextTable::Keys() const {
  std::vector<std::string> keys;
  for (const auto& [key, entry] : texts_) {
    if (!key.starts_with('@')) keys.push_back(key);
  }
  return keys;
}

int TextTable::Fits(std::string_view key) const {
  auto it = texts_.find(key);
  return it == texts_.end() ? 0 : it->second.fits;
}

std::string TextTable::PluralKey(std::string_view key, long long count) const {
  const std::string* rule = Find("@plural");
  // With "0-1", 0 and 1 take ".one"; with any other rule or none, just 1 does.
  bool one = rule && *rule == "0-1" ? (count == 0 || count == 1) : count == 1;
  return std::string(key) + (one ? ".one" : ".other");
}

std::string TextTable::FormatNumber(long long value) const {
  std::string digits = std::to_string(value < 0 ? -value : value);
  const std::string* separator = Find("@thousands");
  const std::string* from = Find("@groupfrom");
  // Without the entry grouping starts at 4 digits; an unreadable one gives 0, which turns grouping
  // off.
  const size_t groupFrom = from ? static_cast<size_t>(ParseCount(*from)) : 4;
  if (separator && !separator->empty() && groupFrom > 0 && digits.size() >= groupFrom) {
    // The first group takes the odd digits, or three when none are left over, so no separator
    // leads: 17655 splits into "17" and "655".
    size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    std::string grouped = digits.substr(0, lead);
    for (size_t at = lead; at < digits.size(); at += 3)
      grouped += *separator + digits.substr(at, 3);
    digits = std::move(grouped);
  }
  return value < 0 ? "-" + digits : digits;
}

std::string FillPlaceholders(std::string_view pattern, const std::vector<std::string>& args) {
  std::string out;
  for (size_t i = 0; i < pattern.size();) {
    size_t close = pattern[i] == '{' ? pattern.find('}', i) : std::string_view::npos;
    if (close == std::string_view::npos) {
      out += pattern[i++];
      continue;
    }
    std::string_view inside = pattern.substr(i + 1, close - i - 1);
    size_t colon = inside.find(':');
    std::string_view index = inside.substr(0, colon);
    size_t n = 0;
    auto [end, error] = std::from_chars(index.data(), index.data() + index.size(), n);
    if (index.empty() || error != std::errc{} || end != index.data() + index.size() ||
        n >= args.size()) {
      // Copies just the brace and goes on after it, so in "{a{0}" the inner placeholder is still
      // filled.
      out += pattern[i++];
      continue;
    }
    std::string value = args[n];
    if (colon != std::string_view::npos) {
      // The count of characters after the colon is the width: "{0:00}" gives 2, so "7" becomes
      // "07"; longer values are not cut.
      size_t width = inside.size() - colon - 1;
      if (value.size() < width) value.insert(0, width - value.size(), '0');
    }
    out += value;
    i = close + 1;
  }
  return out;
}

}  // namespace platform
