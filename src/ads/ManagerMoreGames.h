#pragma once

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

// The more-games panel: shows the first half of its game buttons, then the
// second half, in turn on a timer; a button opens its game's store page.
class ManagerMoreGames : public platform::Behaviour {
 public:
  std::vector<platform::Ref<platform::GameObject>> ButtonsGames;
  float ChangeTime = 5;
  float timer = 0;
  // Which half the next switch shows: true the first.
  bool Change = true;

  void Start() override;
  void Update() override;

  // A game button's handler.
  void FunctionButtonGame(const std::string& url);

 private:
  void ShowHalf(bool first);
};
