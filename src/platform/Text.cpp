/*
 * Each setter returns early on an equal value and otherwise adds one to the version, so setting
 * size 32 over the default 32 changes nothing.
 */
#include "platform/Text.h"

#include <utility>

namespace platform {

void Text::SetText(std::string value) {
  if (value == text_) return;
  text_ = std::move(value);
  ++version_;
}

void Text::SetFontSize(int value) {
  if (value == fontSize_) return;
  fontSize_ = value;
  ++version_;
}

void Text::SetColor(Color value) {
  if (value == color_) return;
  color_ = value;
  ++version_;
}

void Text::SetBold(bool value) {
  if (value == bold_) return;
  bold_ = value;
  ++version_;
}

}  // namespace platform
