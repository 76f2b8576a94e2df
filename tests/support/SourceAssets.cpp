#include "platform/Resources.h"
#include "platform/Texts.h"

namespace {

// Every test reads the source tree's assets, whatever the environment points at,
// and reads English unless it picks a language itself.
[[maybe_unused]] const bool kSourceAssets = [] {
  platform::Resources::SetAssetsSearch({}, {}, POPSLING_SOURCE_ASSETS);
  platform::Texts::Use("Texts", "en", "en");
  return true;
}();

}  // namespace
