/*
 * Each time the object is enabled it takes a random picture and starts a timer; the timer or the
 * level leaving play, whichever comes first, switches the object off. It is deactivated rather
 * than destroyed, so it can be enabled again.
 */
#include "field/Perfect.h"

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Random.h"
#include "session/LevelSession.h"

void Perfect::OnEnable() {
  auto* image = GetComponent<platform::Image>();
  if (image && !images.empty()) {
    // The upper bound is exclusive: three images give an index from 0 to 2.
    image->sprite = images[static_cast<std::size_t>(
        platform::Random::Range(0, static_cast<int>(images.size())))];
  }
  StartCoroutine(PerfectAction());
}

void Perfect::Update() {
  const GameState state = LevelSession::Current()->GameStatus();
  if (state != GameState::Playing && state != GameState::WaitForChicken) {
    gameObject().SetActive(false);
  }
}

platform::Routine Perfect::PerfectAction() {
  co_await platform::WaitForSeconds{kShownSeconds};
  gameObject().SetActive(false);
}
