#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Ref.h"
#include "platform/Text.h"

// The help page of a level that brings something new. In a level without a
// page it lets play go on and hides at once. On the map and the title it is a
// small book of the pages of every level open to the player (what they have
// met), turned with its two arrows, opened at the chosen level's page.
class Tutorial : public platform::Behaviour {
 public:
  static constexpr int kPages = 13;

  platform::Ref<platform::Text> label;
  platform::Ref<platform::Image> picture;
  std::vector<std::string> pictures;
  std::vector<std::string> labels;
  // The arrows that turn the pages; hidden where there is no page that way.
  platform::Ref<platform::GameObject> previousButton;
  platform::Ref<platform::GameObject> nextButton;

  // The page of a level: 1-8, 11, 15, 17, 26 and 41 have one.
  static std::optional<int> EntryFor(int level);
  // Fills the tables with the game's own pages.
  void UseDefaultPages();

  void NextPage();
  void PreviousPage();
  // The page on show, as an index of the tables.
  int shownEntry() const { return book_.empty() ? -1 : book_[at_]; }

  void OnEnable() override;

 private:
  static int CurrentLevel();
  // The highest level the map opens: level N is open once N - 1 has a score.
  static int FurthestOpenLevel();
  void OpenBook();
  void TurnTo(size_t at);
  void ShowEntry(int entry);

  // The entries this showing can turn through, and the one shown.
  std::vector<int> book_;
  size_t at_ = 0;
};
