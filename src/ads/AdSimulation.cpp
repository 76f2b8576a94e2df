/*
 * Turns text settings into the state that the simulated ad networks run by. ApplyFile and
 * ApplyList cut their input into single settings and pass each to Apply, which writes either an
 * identifier string or, through ApplyToNetwork, the entry of one or more networks. Errors travel
 * back as text, with an empty string for success. The state is shared by the whole program, so
 * settings applied later override earlier ones until Reset restores the defaults.
 */
#include "ads/AdSimulation.h"

#include <array>
#include <charconv>
#include <optional>

#include "platform/FloatFromChars.h"
#include "platform/Log.h"
#include "platform/ReadRegularFile.h"

namespace {

// Indexed by the numeric value of AdNetwork, so a new enumerator needs a larger array.
std::array<SimulatedNetwork, 3> networks{};

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  // The carriage return goes too, so lines ending in CR LF read like the others.
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

// The whole text must be a number from 0 to 3600: "2.5" passes, while "5s" fails because parsing
// stops before the end. On failure `out` keeps its old value.
bool ParseSeconds(std::string_view text, float& out) {
  float value = 0;
  auto [end, error] = platform::FloatFromChars(text.data(), text.data() + text.size(), value);
  // Written as !(value >= 0) so that NaN, for which the comparison is false, is refused along with
  // negative numbers.
  if (error != std::errc{} || end != text.data() + text.size() || !(value >= 0) || value > 3600)
    return false;
  out = value;
  return true;
}

struct NetworkScope {
  std::string_view name;
  std::vector<AdNetwork> networks;
};

const std::array<NetworkScope, 4> kScopes{{
    {"admob", {AdNetwork::AdMob}},
    {"startapp", {AdNetwork::StartApp}},
    {"engine", {AdNetwork::EngineAds}},
    {"all", {AdNetwork::AdMob, AdNetwork::StartApp, AdNetwork::EngineAds}},
}};

// Null means the name is not an identifier setting, and Apply goes on to read it as a network and
// a key.
std::string* IdentifierSetting(std::string_view scopeAndKey) {
  if (scopeAndKey == "admob.bannerId") return &AdSimulation::bannerId;
  if (scopeAndKey == "admob.interstitialId") return &AdSimulation::interstitialId;
  if (scopeAndKey == "admob.rewardedId") return &AdSimulation::rewardedId;
  if (scopeAndKey == "engine.gameId") return &AdSimulation::engineGameId;
  return nullptr;
}

}  // namespace

SimulatedNetwork& AdSimulation::Network(AdNetwork network) {
  return networks[static_cast<size_t>(network)];
}

void AdSimulation::Reset() {
  networks = {};
  offline = false;
  drawPanels = false;
  bannerId.clear();
  interstitialId.clear();
  rewardedId.clear();
  engineGameId.clear();
}

std::string AdSimulation::ApplyToNetwork(SimulatedNetwork& network, std::string_view key,
                                         std::string_view value) {
  if (key == "load") {
    if (value != "ok" && value != "fail") return "load is ok or fail";
    network.loadSucceeds = value == "ok";
  } else if (key == "message") {
    // Any text is taken, even an empty one, so this key cannot fail.
    network.failMessage = value;
  } else if (key == "delay") {
    if (!ParseSeconds(value, network.loadSeconds)) return "delay is seconds from 0 to 3600";
  } else if (key == "seconds") {
    if (!ParseSeconds(value, network.showSeconds)) return "seconds is from 0 to 3600";
  } else if (key == "video") {
    if (value == "watched")
      network.video = SimulatedVideo::Watched;
    else if (value == "skipped")
      network.video = SimulatedVideo::Skipped;
    else if (value == "fails")
      network.video = SimulatedVideo::FailsToShow;
    else
      return "video is watched, skipped or fails";
  } else if (key == "supported") {
    if (value != "yes" && value != "no") return "supported is yes or no";
    network.supported = value == "yes";
  } else {
    return "unknown key \"" + std::string(key) + "\"";
  }
  return "";
}

std::string AdSimulation::Apply(std::string_view setting) {
  setting = Trim(setting);
  size_t equals = setting.find('=');
  size_t dot = setting.find('.');
  // The first dot must come before the first equals sign. "admob.delay=0.5" has them at 5 and 11
  // and passes; "message=No.fill" has the dot at 10 and the equals sign at 7, so its dot belongs
  // to the value and the setting is refused.
  if (equals == std::string_view::npos || dot == std::string_view::npos || dot > equals)
    // Appended, not "\"" + ...: GCC 12 at -O3 reports a false overlap (-Wrestrict) for that.
    return std::string(1, '"').append(setting).append("\" is not NETWORK.KEY=VALUE");
  std::string_view scopeAndKey = Trim(setting.substr(0, equals));
  std::string_view value = Trim(setting.substr(equals + 1));
  if (std::string* id = IdentifierSetting(scopeAndKey)) {
    *id = value;
    return "";
  }
  // `dot` was found in `setting` but still fits here: the front was trimmed before the search, so
  // both views begin at the same character.
  std::string_view scope = scopeAndKey.substr(0, dot);
  std::string_view key = scopeAndKey.substr(dot + 1);
  for (const NetworkScope& known : kScopes) {
    if (known.name != scope) continue;
    // Check on a copy so a bad value changes nothing.
    for (AdNetwork network : known.networks) {
      SimulatedNetwork changed = Network(network);
      std::string error = ApplyToNetwork(changed, key, value);
      // Whether a key and value are accepted does not depend on the network, so under "all" a bad
      // one fails at the first network and none is changed.
      if (!error.empty()) return std::string(scopeAndKey) + ": " + error;
      Network(network) = changed;
    }
    return "";
  }
  return "unknown network \"" + std::string(scope) + "\" (admob, startapp, engine, all)";
}

// Items are applied from left to right and the first bad one ends the run, with those before it
// left in force. Blank items are passed over, as in "admob.load=fail,,engine.delay=2". A comma
// always separates, so a message given this way cannot contain one.
std::string AdSimulation::ApplyList(std::string_view list) {
  while (!list.empty()) {
    size_t comma = list.find(',');
    std::string_view item = list.substr(0, comma);
    if (!Trim(item).empty()) {
      std::string error = Apply(item);
      if (!error.empty()) return error;
    }
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return "";
}

namespace {

// A settings file is a few lines; the cap keeps a pipe or an endless file out.
constexpr size_t kMaxSettingsFile = 64 * 1024;

// A line from the file as it can be shown: bytes that are not printable text
// are written as \xNN, so a binary file never reaches the log raw.
std::string Printable(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string shown;
  for (const char c : text) {
    // Plain char may be signed; without the cast a byte above 0x7f could give a negative index
    // into kHex.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f) {
      shown += c;
    } else {
      // The high four bits come first: byte 0x1b is written as \x1b.
      shown.append("\\x").append(1, kHex[byte >> 4]).append(1, kHex[byte & 0xf]);
    }
  }
  return shown;
}

}  // namespace

int AdSimulation::ApplyFile(const std::filesystem::path& file) {
  std::string why;
  std::optional<std::string> text = platform::ReadRegularFile(file, kMaxSettingsFile, why);
  if (!text) {
    // A missing file is normal and stays silent, while other reasons are logged; both count as no
    // bad lines. The test relies on the exact wording ReadRegularFile puts in `why`.
    if (why != "does not exist") platform::Log(file.string() + " " + why + "; not read");
    return 0;
  }
  int bad = 0, lineNumber = 0;
  std::string firstBad;
  std::string_view rest = *text;
  while (!rest.empty()) {
    ++lineNumber;
    const size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    // The last line may have no newline. Then `end` is npos, and end + 1 would wrap to 0 and the
    // loop would never finish.
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    // The comment is cut off before the setting is parsed, so a value in the file cannot contain
    // '#'.
    std::string_view setting = Trim(line.substr(0, line.find('#')));
    if (setting.empty()) continue;
    std::string error = Apply(setting);
    if (error.empty()) continue;
    // The first bad line is told in full, the others only counted: one line in all.
    if (++bad == 1) firstBad = std::to_string(lineNumber) + ": " + Printable(error);
  }
  if (bad == 1) platform::Log(file.string() + ":" + firstBad);
  // With three bad lines the log shows the first and "(and 2 more bad lines, skipped)".
  if (bad > 1) {
    platform::Log(file.string() + ":" + firstBad + " (and " + std::to_string(bad - 1) +
                  " more bad lines, skipped)");
  }
  return bad;
}
