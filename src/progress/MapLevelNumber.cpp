/*
 * Reads a level number out of the parent marker's name at start and writes it on this object's
 * text mesh, leaving the text as it was when the name gives none.
 */
#include "progress/MapLevelNumber.h"

#include <charconv>
#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TextMesh.h"
#include "platform/Transform.h"

namespace {
constexpr const char* kSortingLayer = "New Layer 1";
constexpr int kSortingOrder = 1;
constexpr std::string_view kMarkerPrefix = "Level";
}  // namespace

int MapLevelNumber::NumberOf(std::string name) {
  // Each "Level" is cut out wherever it stands, and the search begins again at the front, so
  // "Level12" leaves "12".
  for (size_t at = name.find(kMarkerPrefix); at != std::string::npos;
       at = name.find(kMarkerPrefix)) {
    name.erase(at, kMarkerPrefix.size());
  }
  int number = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
  // The digits must fill the whole rest: "12a" stops early and an empty rest does not parse, and
  // both give 0.
  if (error != std::errc{} || end != name.data() + name.size()) return 0;
  return number;
}

float MapLevelNumber::NudgeFor(int number) {
  // The cases add up: 1 gives +0.05, 10 and 12 give -0.05, and 11 gives -0.05 + 0.05 = 0.
  float nudge = 0;
  if (number == 1) nudge += kNudge;
  if (number >= 10) nudge -= kNudge;
  if (number == 11) nudge += kNudge;
  return nudge;
}

void MapLevelNumber::Start() {
  auto* text = GetComponent<platform::TextMesh>();
  platform::Transform* marker = transform().parent();
  if (!text || !marker) return;
  text->sortingLayerName = kSortingLayer;
  text->sortingOrder = kSortingOrder;
  const int number = NumberOf(marker->gameObject().name());
  if (number == 0) {
    platform::Log("MapLevelNumber: no number in \"" + marker->gameObject().name() + "\"");
    return;
  }
  text->SetText(std::to_string(number));
  transform().SetPosition(transform().position() + platform::Vec3{NudgeFor(number), 0, 0});
}
