#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The named sorting layers of world drawing, back to front. Sprites, lines
// and text meshes sort by their layer's place here, then by their order.
// "Default" always exists; it is first until a scene sets its own order.
class SortingLayers {
 public:
  // Replaces the order; "Default" is put first when the list lacks it.
  static void SetOrder(std::vector<std::string> names);
  // Appends a layer in front of all others; a known name stays where it is.
  static void Add(std::string_view name);
  // The layer's place, back to front. An unknown name sorts as "Default"
  // (one log line per name), so a typo draws the sprite rather than hiding it.
  static int IndexOf(std::string_view name);
  static bool Has(std::string_view name);
  static const std::vector<std::string>& Names();
};

}  // namespace platform
