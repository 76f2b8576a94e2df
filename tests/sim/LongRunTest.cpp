// Level after level in one process, as a long session plays them: what a run
// allocates it gives back, so memory stays flat however long the game is played.
#include <gtest/gtest.h>
#include <malloc.h>

#include <filesystem>
#include <optional>
#include <string>

#include "sim/LevelFile.h"
#include "sim/SimRun.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPlainAllocator = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPlainAllocator = false;
#else
constexpr bool kPlainAllocator = true;
#endif
#else
constexpr bool kPlainAllocator = true;
#endif

size_t HeapInUse() { return mallinfo2().uordblks; }

TEST(SimRun, PlayingLevelAfterLevelKeepsTheHeapFlat) {
  if (!kPlainAllocator) GTEST_SKIP() << "the sanitizer's allocator keeps its own books";
  std::string error;
  const std::optional<LevelFile> level =
      LevelFile::Load(std::filesystem::path(POPSLING_SOURCE_ASSETS) / "Levels" / "1.txt", error);
  ASSERT_TRUE(level) << error;
  auto play = [&](uint32_t seed) {
    SimRun::Input input{*level, seed, {}, true};
    ASSERT_TRUE(SimRun::Play(input).has_value());
  };
  // The first games fill the caches that live for the whole process.
  for (uint32_t seed = 1; seed <= 3; ++seed) play(seed);
  const size_t settled = HeapInUse();
  for (uint32_t seed = 4; seed <= 15; ++seed) play(seed);
  constexpr size_t kSlack = 1 << 20;
  EXPECT_LT(HeapInUse(), settled + kSlack)
      << "twelve more games kept " << (HeapInUse() - settled) << " bytes";
}

}  // namespace
