/*
 * Keeps a single static notice, which a later Post overwrites.
 */
#include "menus/LevelNotice.h"

#include <utility>

void LevelNotice::Post(std::string text) { notice_ = std::move(text); }

std::optional<std::string> LevelNotice::Take() {
  std::optional<std::string> taken = std::move(notice_);
  // A moved-from optional still holds a value, so HasNotice would stay true without this.
  notice_.reset();
  return taken;
}

bool LevelNotice::HasNotice() { return notice_.has_value(); }
