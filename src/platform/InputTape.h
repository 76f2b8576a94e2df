#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Backend.h"

namespace platform {

// Every frame's length and input events, in order: what it takes to run a
// session again frame for frame (with the same random seed).
//
// Text form, one item a line:
//   <header>                         the app's name for its tapes, with a version
//   S <seed>                         optional, before the first frame
//   M <machine>                      optional, before the first frame: where it was recorded
//   F <seconds>                      a frame begins and lasts this long
//   E <kind> <x> <y> <key>           an input event of the frame above
// kind: down, up, move, keydown, keyup; x and y in window pixels.
struct InputTape {
  struct Frame {
    double seconds = 0;
    std::vector<InputEvent> events;
  };
  // The first line; the app names its tapes, the engine knows no game.
  std::string header;
  std::vector<Frame> frames;
  // The random seed of the recorded run, when known ("S <seed>").
  std::optional<uint32_t> seed;
  // The app's words for the machine it was recorded on (window size, build target,
  // version), so that a replay elsewhere can say it may not press the same things.
  std::string machine;

  void Write(std::ostream& out) const;
  static void WriteHeader(std::ostream& out, std::string_view header, std::optional<uint32_t> seed,
                          std::string_view machine = {});
  static void WriteFrame(std::ostream& out, const Frame& frame);
  // Nothing on a malformed tape or one whose first line is not `header`;
  // `error` then says which line and why.
  static std::optional<InputTape> Read(std::istream& in, std::string_view header,
                                       std::string& error);
  // The same from a file, which must be a regular file within kMaxFileBytes;
  // `error` then starts with what is wrong with the file or names the line.
  static std::optional<InputTape> ReadFile(const std::filesystem::path& file,
                                           std::string_view header, std::string& error);
  // About 1.4 million frames, six hours of play: far more than a bug report needs,
  // and read whole in well under a second.
  static constexpr size_t kMaxFileBytes = 16 * 1024 * 1024;
};

// Passes everything on to another backend; the two below change only frames and input.
class ForwardingBackend : public Backend {
 public:
  explicit ForwardingBackend(Backend& inner) : inner_(inner) {}
  double BeginFrame() override { return inner_.BeginFrame(); }
  void TakeInput(std::vector<InputEvent>& into) override { inner_.TakeInput(into); }
  void Render(Engine& engine) override { inner_.Render(engine); }
  void Prepare(const GameObject& root) override { inner_.Prepare(root); }
  AudioDevice& audio() override { return inner_.audio(); }
  int screenWidth() const override { return inner_.screenWidth(); }
  int screenHeight() const override { return inner_.screenHeight(); }
  Viewport viewport() const override { return inner_.viewport(); }
  bool quitRequested() const override { return inner_.quitRequested(); }

 protected:
  Backend& inner_;
};

// A backend that passes everything through and notes each frame on a tape.
// With a stream, every frame is also written there (and flushed) as soon as
// it is over, so a tape survives the game breaking off.
class RecordingBackend : public ForwardingBackend {
 public:
  RecordingBackend(Backend& inner, std::string header, std::ostream* out = nullptr,
                   std::optional<uint32_t> seed = std::nullopt, std::string machine = {});
  ~RecordingBackend() override;
  const InputTape& tape() const { return tape_; }
  // Writes the frames not yet on the stream, the one under way included.
  void Flush();

  double BeginFrame() override;
  void TakeInput(std::vector<InputEvent>& into) override;

 private:
  InputTape tape_;
  std::ostream* out_;
  size_t written_ = 0;
};

// A backend that plays a tape's frames and input instead of its own; once the
// tape is over, the inner backend's frames and input take over again.
class ReplayBackend : public ForwardingBackend {
 public:
  ReplayBackend(Backend& inner, InputTape tape)
      : ForwardingBackend(inner), tape_(std::move(tape)) {}
  bool finished() const { return next_ >= tape_.frames.size() && !inFrame_; }

  double BeginFrame() override;
  void TakeInput(std::vector<InputEvent>& into) override;

 private:
  InputTape tape_;
  size_t next_ = 0;
  bool inFrame_ = false;
};

}  // namespace platform
