#include "platform/Resources.h"

namespace {

// The benchmarks read the source tree's assets, whatever the environment points at.
[[maybe_unused]] const bool kSourceAssets = [] {
  platform::Resources::SetAssetsSearch({}, {}, POPSLING_SOURCE_ASSETS);
  return true;
}();

}  // namespace
