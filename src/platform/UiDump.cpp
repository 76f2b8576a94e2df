/*
 * Picks the active objects that have a RectTransform on a canvas and writes each as a line of
 * JSON, escaping its strings and turning y upside down.
 */
#include "platform/UiDump.h"

#include <cstdio>
#include <ostream>
#include <string>

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"

namespace platform {

namespace {

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  // Read as unsigned, so bytes of UTF-8 text are not negative and mistaken for control characters;
  // they pass through unchanged.
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string PathOf(const GameObject& object) {
  std::string path = object.name();
  // Climbs from the object to the root, putting each name in front.
  for (Transform* up = object.transform().parent(); up; up = up->parent()) {
    path = up->gameObject().name() + "/" + path;
  }
  return path;
}

}  // namespace

void WriteUiDump(Engine& engine, std::ostream& out) {
  const float height = static_cast<float>(engine.backend().screenHeight());
  for (GameObject* object : engine.ActiveObjects()) {
    auto* rect = object->GetComponent<RectTransform>();
    if (!rect || !rect->canvas()) continue;
    const Rect r = rect->ScreenRect(engine.backend().viewport());
    // Screen rects count y from the bottom: in a window 1080 high, y 100 and height 50 give a top
    // of 930.
    out << "{\"path\":" << Quoted(PathOf(*object)) << ",\"rect\":[" << r.x << ','
        << height - (r.y + r.height) << ',' << r.width << ',' << r.height << ']';
    if (auto* text = object->GetComponent<Text>()) out << ",\"text\":" << Quoted(text->text());
    out << ",\"button\":" << (object->GetComponent<Button>() ? "true" : "false") << "}\n";
  }
}

}  // namespace platform
