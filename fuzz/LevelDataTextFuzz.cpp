// Any bytes through the level store's own text reader (targets, missions, palette).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "levels/LevelData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  LevelData::ProcesDataFromString(text);
  LevelData::ProcessGameDataFromString(text);
  return 0;
}
