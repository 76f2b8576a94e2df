// Any bytes as the XML form of a level.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "levels/LevelData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  LevelData::ProcessGameDataFromXML(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
