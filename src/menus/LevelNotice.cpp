/*
 * Carries one posted text from one screen to the next and joins the store's notices to it.
 * TakeForScreen empties both sources, so a second call reports only what has arrived since.
 */
#include "menus/LevelNotice.h"

#include <string_view>
#include <utility>

#include "platform/Prefs.h"
#include "platform/Texts.h"

namespace {

std::string_view KeyOf(platform::Prefs::Notice notice) {
  switch (notice) {
    case platform::Prefs::Notice::StartedAfresh:
      return "notice.store_started_afresh";
    case platform::Prefs::Notice::SavedAnew:
      return "notice.store_saved_anew";
    case platform::Prefs::Notice::CannotSave:
      // Shares the return below the switch, which also gives any other value a key.
      break;
  }
  return "notice.cannot_save";
}

}  // namespace

// A second post before the first is taken replaces it.
void LevelNotice::Post(std::string text) { notice_ = std::move(text); }

std::optional<std::string> LevelNotice::Take() {
  std::optional<std::string> taken = std::move(notice_);
  // A moved-from optional still holds a value, so without the reset HasNotice would stay true.
  notice_.reset();
  return taken;
}

bool LevelNotice::HasNotice() { return notice_.has_value(); }

std::optional<std::string> LevelNotice::TakeForScreen() {
  std::optional<std::string> lines = Take();
  for (const platform::Prefs::Notice notice : platform::Prefs::TakeNotices()) {
    const std::string line = platform::Texts::Get(KeyOf(notice));
    // The newline goes only between lines: the first one stands alone when nothing was posted.
    lines = lines ? *lines + "\n" + line : line;
  }
  return lines;
}
