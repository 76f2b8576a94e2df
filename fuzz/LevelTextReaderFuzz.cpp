// Any bytes as the level text the grid builder reads: a defined rejection or
// a level, never a crash, a hang or undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "levels/LevelTextReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  LevelTextReader::Read(text, "fuzz.txt");
  return 0;
}
