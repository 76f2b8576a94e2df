#pragma once

#include <string>

// A scene that is not built yet: its title and a way back to the menu.
class PlaceholderScene {
 public:
  static void Build(const std::string& title);
};
