/*
 * Swaps the two halves of a button list each time a countdown of frame time runs out.
 */
#include "ads/ManagerMoreGames.h"

#include "platform/Application.h"
#include "platform/Engine.h"

void ManagerMoreGames::Start() {
  Change = true;
  timer = ChangeTime;
}

void ManagerMoreGames::Update() {
  timer -= platform::Engine::Get().deltaTime();
  if (timer > 0) return;
  ShowHalf(Change);
  Change = !Change;
  timer = ChangeTime;
}

void ManagerMoreGames::ShowHalf(bool first) {
  // Five buttons split into 0-1 and 2-4; an odd one goes to the second half.
  const size_t half = ButtonsGames.size() / 2;
  for (size_t i = 0; i < ButtonsGames.size(); ++i) {
    if (platform::GameObject* button = ButtonsGames[i].get())
      button->SetActive((i < half) == first);
  }
}

void ManagerMoreGames::FunctionButtonGame(const std::string& url) {
  platform::Application::OpenURL(url);
}
