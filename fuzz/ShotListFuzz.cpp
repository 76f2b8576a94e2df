// Any bytes as the simulator's --shots list: shots or one line of refusal.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "sim/ShotList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  ShotList::Parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
  return 0;
}
