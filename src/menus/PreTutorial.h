#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Behaviour.h"

// The picture panel shown before a level's first move: one picture per level
// mode. Closing it lets the level start.
class PreTutorial : public platform::Behaviour {
 public:
  // Sprite names indexed by ModeGame: 0 Vertical, 1 Rounded, 2 Animals.
  std::vector<std::string> pictures;

  // Fills pictures with the game's own three panel pictures.
  void UseDefaultPictures();

  // The panel's close button.
  void Stop();
  // Before the panel shows (the level is loaded): its picture and mission line
  // are set and drawn ready, so its first frame shows them and costs no more
  // than the next.
  void GetReady();

  void Start() override;
  bool CallMethod(std::string_view method) override;

 private:
  void ShowPictureOfCurrentMode();
};
