/*
 * Shows the picture for the level's mode before play and hands over to the level when closed.
 * GetReady fills and prepares the panel ahead of its display, and Start sets the picture again
 * once the panel runs. Stop, which CallMethod also reaches by name, asks the session for the
 * Tutorial state, hides the panel and switches on the canvas's "Tutorial" object if there is one.
 */
#include "menus/PreTutorial.h"

#include <cstddef>

#include "field/Counter.h"
#include "levels/LevelData.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/NamedMethods.h"
#include "session/LevelSession.h"
#include "sound/SoundBase.h"

namespace {
// The child that tells the level's mission in words.
constexpr std::string_view kMissionLine = "TargetDescription";
}  // namespace

void PreTutorial::UseDefaultPictures() {
  pictures = {"pre_tutorial_vertical", "pre_tutorial_rounded", "pre_tutorial_animals"};
}

void PreTutorial::Start() {
  ShowPictureOfCurrentMode();
  SoundBase::Play(&SoundBase::swish, 0);
}

void PreTutorial::ShowPictureOfCurrentMode() {
  auto* image = GetComponent<platform::Image>();
  if (!image) {
    platform::Log("PreTutorial: no Image on \"" + name() + "\"");
    return;
  }
  // The cast to an unsigned type turns a negative mode into a huge index, so the one check below
  // covers both ends of the range.
  const auto mode = static_cast<std::size_t>(LevelData::mode);
  if (mode >= pictures.size()) {
    platform::Log("PreTutorial: no picture for mode " + std::to_string(mode));
    return;
  }
  // Reached only with a valid index; on either early return the Image keeps the sprite it had.
  image->sprite = pictures[mode];
}

void PreTutorial::GetReady() {
  ShowPictureOfCurrentMode();
  // The mission line and its Counter are both optional; a panel without them is still prepared.
  if (platform::Transform* mission = gameObject().transform().Find(kMissionLine)) {
    if (auto* counter = mission->gameObject().GetComponent<Counter>()) counter->Refresh();
  }
  // Comes last, so that what is prepared already has the new picture and mission text.
  platform::Engine::Get().backend().Prepare(gameObject());
}

void PreTutorial::Stop() {
  SoundBase::Play(&SoundBase::swish, 1);
  // GamePlay turns this request into Playing while the level waits here.
  if (LevelSession* session = LevelSession::Current()) session->SetGameStatus(GameState::Tutorial);
  gameObject().SetActive(false);
  // A level that brings something new explains it before the first shot.
  if (platform::Transform* canvas = gameObject().transform().parent()) {
    if (platform::Transform* tutorial = canvas->Find("Tutorial"))
      tutorial->gameObject().SetActive(true);
  }
}

bool PreTutorial::CallMethod(std::string_view method) {
  static const platform::NamedMethods<PreTutorial> methods{{"Stop", &PreTutorial::Stop}};
  return methods.Call(*this, method);
}
