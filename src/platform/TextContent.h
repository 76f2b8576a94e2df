#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/Math.h"

namespace platform {

// What a screen label (Text) and a world label (TextMesh) both hold: the text,
// its colour and weight, and a version that grows only when one of them, or
// the label's size, really changes, so a backend rasterises it again only then.
class TextContent {
 public:
  bool enabled = true;

  const std::string& text() const { return text_; }
  void SetText(std::string value);
  Color color() const { return color_; }
  void SetColor(Color value) { Change(color_, value); }
  bool bold() const { return bold_; }
  void SetBold(bool value) { Change(bold_, value); }

  // Grows by one with each change of text, size, colour or weight.
  uint64_t version() const { return version_; }

 protected:
  explicit TextContent(Color color) : color_(color) {}

  // Setting an equal value is free: the version stays.
  template <class T>
  void Change(T& field, T value) {
    if (value == field) return;
    field = std::move(value);
    ++version_;
  }

 private:
  std::string text_;
  Color color_;
  bool bold_ = false;
  uint64_t version_ = 0;
};

}  // namespace platform
