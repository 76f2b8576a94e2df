#pragma once

#include <string>

// The header of a level in the XML form: the attributes of its root element.
// Kept for tools; the game reads nothing of it.
struct map {
  std::string version;
  std::string orientation;
  std::string width;
  std::string height;
  std::string tilewidth;
  std::string tileheight;
};
