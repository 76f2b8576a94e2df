/*
 * Turns the argument list into a SimOptions in one pass from left to right, starting from the
 * struct's defaults. Parse takes the two lone flags itself and hands flags with a value to Apply,
 * which converts and stores them. Rules that span several flags wait until the whole list is read,
 * so the order of flags does not matter.
 */
#include "sim/SimOptions.h"

#include <charconv>

namespace {

// The number must fill the whole text: "12x" stops at the x and fails, though `out` then already
// holds 12. A value too large for Number fails as well.
template <class Number>
bool WholeNumber(std::string_view text, Number& out) {
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, out);
  return !text.empty() && error == std::errc{} && stop == end;
}

// Stores one flag's value; false when the flag is unknown or the value bad.
bool Apply(std::string_view flag, std::string_view value, SimOptions& options) {
  if (flag == "--level-file") {
    options.levelFile = value;
    return !value.empty();
  }
  if (flag == "--shots") {
    options.shots = value;
    return true;
  }
  if (flag == "--seed") return WholeNumber(value, options.seed);
  if (flag == "--max-frames") return WholeNumber(value, options.maxFrames) && options.maxFrames > 0;
  return false;
}

// Flags that stand alone, with no value after them.
constexpr std::string_view kBotFlag = "--bot";
constexpr std::string_view kTimingFlag = "--timing";

// Must list the same flags as Apply; one missing here is reported as unknown before Apply sees it.
bool KnownFlag(std::string_view flag) {
  return flag == "--level-file" || flag == "--shots" || flag == "--seed" || flag == "--max-frames";
}

}  // namespace

std::optional<SimOptions> SimOptions::Parse(const std::vector<std::string_view>& args,
                                            std::string& error) {
  SimOptions options;
  bool shotsGiven = false;
  for (size_t i = 0; i < args.size();) {
    const std::string_view flag = args[i];
    if (flag == kBotFlag || flag == kTimingFlag) {
      (flag == kBotFlag ? options.bot : options.timing) = true;
      ++i;
      continue;
    }
    // Remembered apart from options.shots, because an empty list after --shots still conflicts
    // with --bot.
    shotsGiven |= flag == "--shots";
    if (!KnownFlag(flag)) {
      error = "unknown flag \"" + std::string(flag) + "\"";
      return std::nullopt;
    }
    if (i + 1 >= args.size()) {
      error = "flag " + std::string(flag) + " needs a value";
      return std::nullopt;
    }
    if (!Apply(flag, args[i + 1], options)) {
      error = "bad value \"" + std::string(args[i + 1]) + "\" for " + std::string(flag);
      return std::nullopt;
    }
    i += 2;
  }
  if (options.bot && shotsGiven) {
    error = "--shots and --bot cannot be used together";
    return std::nullopt;
  }
  if (options.levelFile.empty()) {
    error = "--level-file PATH is required";
    return std::nullopt;
  }
  return options;
}
