/*
 * Writes and reads input tapes as text, and records or replays them around another backend.
 * RecordingBackend opens a tape frame in BeginFrame, fills it in TakeInput and puts it on the
 * stream at the next BeginFrame or on destruction. ReplayBackend serves lengths and events from
 * the tape through the same two calls and steps to the next frame only in TakeInput, so both
 * expect BeginFrame and then TakeInput in each frame.
 */
#include "platform/InputTape.h"

#include <array>
#include <istream>
#include <ostream>
#include <sstream>
#include <utility>

#include "platform/ReadRegularFile.h"

namespace platform {

namespace {

constexpr std::array<std::pair<InputEvent::Kind, const char*>, 5> kKinds{{
    {InputEvent::Kind::PointerDown, "down"},
    {InputEvent::Kind::PointerUp, "up"},
    {InputEvent::Kind::PointerMove, "move"},
    {InputEvent::Kind::KeyDown, "keydown"},
    {InputEvent::Kind::KeyUp, "keyup"},
}};
// Relies on Down being the last KeyCode. Tapes store keys as these numbers, so reordering the enum
// changes what existing tapes press.
constexpr int kKeyCount = static_cast<int>(KeyCode::Down) + 1;

const char* KindName(InputEvent::Kind kind) {
  for (const auto& [k, name] : kKinds) {
    if (k == kind) return name;
  }
  return "move";
}

std::optional<InputEvent::Kind> KindNamed(const std::string& name) {
  for (const auto& [k, text] : kKinds) {
    if (name == text) return k;
  }
  return std::nullopt;
}

// A line without its end, "\n" or "\r\n": a tape edited on another system still plays.
bool ReadLine(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

// Printable ASCII only, 0x20 to 0x7e, so that the unknown-item message repeats no control or
// binary bytes.
bool IsPlainText(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) return false;
  return true;
}

}  // namespace

void InputTape::WriteHeader(std::ostream& out, std::string_view header,
                            std::optional<uint32_t> seed, std::string_view machine) {
  out << header << '\n';
  // 17 significant digits bring a double back exactly. The setting stays on the stream and
  // WriteFrame counts on it, so the header has to be written first.
  out.precision(17);
  if (seed) out << "S " << *seed << '\n';
  if (!machine.empty()) out << "M " << machine << '\n';
}

void InputTape::WriteFrame(std::ostream& out, const Frame& frame) {
  out << "F " << frame.seconds << '\n';
  for (const InputEvent& e : frame.events) {
    out << "E " << KindName(e.kind) << ' ' << e.screen.x << ' ' << e.screen.y << ' '
        << static_cast<int>(e.key) << '\n';
  }
}

void InputTape::Write(std::ostream& out) const {
  WriteHeader(out, header, seed, machine);
  for (const Frame& frame : frames) WriteFrame(out, frame);
}

std::optional<InputTape> InputTape::Read(std::istream& in, std::string_view header,
                                         std::string& error) {
  std::string line;
  if (!ReadLine(in, line) || line != header) {
    error = "line 1: not a \"" + std::string(header) + "\" input tape";
    return std::nullopt;
  }
  InputTape tape;
  tape.header = header;
  // Blank lines are skipped but still counted, so the number in an error matches the file.
  for (int number = 2; ReadLine(in, line); ++number) {
    if (line.empty()) continue;
    std::istringstream fields(line);
    std::string tag;
    fields >> tag;
    const std::string where = "line " + std::to_string(number) + ": ";
    if (tag == "S") {
      uint32_t value = 0;
      if (!(fields >> value) || !tape.frames.empty()) {
        error = where + "a seed is a number before the first frame";
        return std::nullopt;
      }
      tape.seed = value;
    } else if (tag == "M") {
      // Takes the rest of the line, so the machine's description may itself contain spaces.
      std::getline(fields >> std::ws, tape.machine);
      if (tape.machine.empty() || !tape.frames.empty()) {
        error = where + "a machine line names the machine, before the first frame";
        return std::nullopt;
      }
    } else if (tag == "F") {
      Frame frame;
      if (!(fields >> frame.seconds) || frame.seconds < 0) {
        error = where + "a frame needs a length in seconds";
        return std::nullopt;
      }
      tape.frames.push_back(std::move(frame));
    } else if (tag == "E") {
      std::string kind;
      InputEvent e{};
      int key = 0;
      fields >> kind >> e.screen.x >> e.screen.y >> key;
      const auto k = KindNamed(kind);
      // One failed extraction makes the later ones fail too, so a single test of the stream covers
      // the four fields. Valid keys are 0 to 11, checked before the cast to KeyCode.
      if (!fields || !k || key < 0 || key >= kKeyCount) {
        error = where + "an event needs a kind, x, y and a key number";
        return std::nullopt;
      }
      if (tape.frames.empty()) {
        error = where + "an event before the first frame";
        return std::nullopt;
      }
      e.kind = *k;
      e.key = static_cast<KeyCode>(key);
      tape.frames.back().events.push_back(e);
    } else {
      error = where + (IsPlainText(tag) ? "unknown item \"" + tag + "\"" : "not a tape line");
      return std::nullopt;
    }
  }
  return tape;
}

RecordingBackend::RecordingBackend(Backend& inner, std::string header, std::ostream* out,
                                   std::optional<uint32_t> seed, std::string machine)
    : ForwardingBackend(inner), out_(out) {
  tape_.header = std::move(header);
  tape_.seed = seed;
  tape_.machine = std::move(machine);
  if (out_) InputTape::WriteHeader(*out_, tape_.header, seed, tape_.machine);
}

RecordingBackend::~RecordingBackend() { Flush(); }

// A frame is written once, with the events it holds at that moment, and written_ then passes it;
// so call this after TakeInput, not between BeginFrame and TakeInput. The stream must outlive the
// recorder, whose destructor also comes here.
void RecordingBackend::Flush() {
  if (!out_) return;
  for (; written_ < tape_.frames.size(); ++written_) {
    InputTape::WriteFrame(*out_, tape_.frames[written_]);
  }
  out_->flush();
}

double RecordingBackend::BeginFrame() {
  // The frame before is over: onto the stream with it.
  Flush();
  const double seconds = inner_.BeginFrame();
  tape_.frames.push_back({seconds, {}});
  return seconds;
}

void RecordingBackend::TakeInput(std::vector<InputEvent>& into) {
  const size_t before = into.size();
  inner_.TakeInput(into);
  // Input taken before any BeginFrame gets a frame of zero length, because an E line needs an F
  // line above it.
  if (tape_.frames.empty()) tape_.frames.push_back({0, {}});
  auto& events = tape_.frames.back().events;
  // `into` may already hold events, and only those the inner backend added are noted: with 2
  // before and 5 after, the last 3 go on the tape.
  events.insert(events.end(), into.begin() + static_cast<std::ptrdiff_t>(before), into.end());
}

double ReplayBackend::BeginFrame() {
  // The window's own events are still gathered (and dropped) so it stays responsive.
  const double own = inner_.BeginFrame();
  // next_ moves in TakeInput, so finished() stays false until the last frame's events have been
  // handed out.
  inFrame_ = next_ < tape_.frames.size();
  return inFrame_ ? tape_.frames[next_].seconds : own;
}

void ReplayBackend::TakeInput(std::vector<InputEvent>& into) {
  if (!inFrame_) {
    inner_.TakeInput(into);
    return;
  }
  std::vector<InputEvent> dropped;
  inner_.TakeInput(dropped);
  const auto& events = tape_.frames[next_].events;
  into.insert(into.end(), events.begin(), events.end());
  ++next_;
  inFrame_ = false;
}

std::optional<InputTape> InputTape::ReadFile(const std::filesystem::path& file,
                                             std::string_view header, std::string& error) {
  std::string why;
  std::optional<std::string> bytes = ReadRegularFile(file, kMaxFileBytes, why);
  if (!bytes) {
    error = why;
    return std::nullopt;
  }
  std::istringstream in(std::move(*bytes));
  return Read(in, header, error);
}

}  // namespace platform
