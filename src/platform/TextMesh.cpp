/*
 * Changes the look of a world text through setters that raise the version only on a difference.
 */
#include "platform/TextMesh.h"

#include <utility>

namespace platform {

void TextMesh::SetText(std::string value) {
  if (value == text_) return;
  text_ = std::move(value);
  ++version_;
}

void TextMesh::SetCharacterSize(float value) {
  // The comparison is exact, so even a tiny step in size raises the version.
  if (value == characterSize_) return;
  characterSize_ = value;
  ++version_;
}

void TextMesh::SetColor(Color value) {
  if (value == color_) return;
  color_ = value;
  ++version_;
}

void TextMesh::SetBold(bool value) {
  if (value == bold_) return;
  bold_ = value;
  ++version_;
}

}  // namespace platform
