#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Image.h"
#include "platform/Ref.h"
#include "platform/Text.h"

// The help page of a level that brings something new. In a level without a
// page it lets play go on and hides at once; on the map and the title it
// shows the page of the chosen level, or the first page.
class Tutorial : public platform::Behaviour {
 public:
  static constexpr int kPages = 13;

  platform::Ref<platform::Text> label;
  platform::Ref<platform::Image> picture;
  std::vector<std::string> pictures;
  std::vector<std::string> labels;

  // The page of a level: 1-8, 11, 15, 17, 26 and 41 have one.
  static std::optional<int> EntryFor(int level);
  // Fills the tables with the game's own pages.
  void UseDefaultPages();

  void OnEnable() override;

 private:
  static int CurrentLevel();
  void ShowEntry(int entry);
};
