#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One language's texts, read from a plain table a translator can edit:
//
//   key <TAB> text <TAB> fits <TAB> note
//
// a line each; lines starting with '#' and blank lines are skipped, and a first
// line naming the columns ("key ...") is a header. "fits" is the most characters
// the text's box holds (a hint for the translator), "note" says where it shows.
// In a text, \n is a line break and \t a tab. Keys starting with '@' describe
// the language itself:
//   @name       the language's own name ("Deutsch")
//   @plural     which counts take the ".one" form: "1" (one only) or "0-1"
//   @thousands  the separator of digit groups in long numbers ("," "." " ")
//   @groupfrom  the fewest digits that are grouped (4: 1,000; 5: 1000 but 10.000)
class TextTable {
 public:
  // Reads `source`; each line it cannot read is skipped and told in `problems`.
  static TextTable Parse(std::string_view source, std::vector<std::string>* problems = nullptr);

  // The text of `key`, or nullptr when the table has none.
  const std::string* Find(std::string_view key) const;
  // The player's keys in order (no '@' keys).
  std::vector<std::string> Keys() const;
  // The "fits" column of `key`, 0 when it gives none.
  int Fits(std::string_view key) const;
  bool empty() const { return texts_.empty(); }

  // `key` + ".one" or ".other", by this language's plural rule.
  std::string PluralKey(std::string_view key, long long count) const;
  // `value` in decimal with this language's digit groups.
  std::string FormatNumber(long long value) const;

 private:
  struct Entry {
    std::string text;
    int fits = 0;
  };
  std::map<std::string, Entry, std::less<>> texts_;
};

// Fills "{0}", "{1}" ... in `pattern` with `args`; "{0:00}" pads a number with
// zeros to two digits. A placeholder without its argument is left as it is.
std::string FillPlaceholders(std::string_view pattern, const std::vector<std::string>& args);

}  // namespace platform
