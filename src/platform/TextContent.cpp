#include "platform/TextContent.h"

namespace platform {

// Compared in place: passed on by value to Change, GCC 12 at -O3 warns that the
// moved string may be uninitialized, which it never is.
void TextContent::SetText(std::string value) {
  if (value == text_) return;
  text_ = std::move(value);
  ++version_;
}

}  // namespace platform
