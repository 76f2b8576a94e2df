/*
 * While the button is held, stores the normalised touch movement; the pressing frame only records
 * the starting point.
 */
#include "field/RabbitAnim.h"

#include "platform/Input.h"

void RabbitAnim::Update() {
  if (!platform::Input::GetMouseButton(0)) return;
  const platform::Vec2 touch = platform::Input::mousePosition().xy();
  if (!platform::Input::GetMouseButtonDown(0) && touch != lastTouch_) {
    direction = (touch - lastTouch_).Normalized();
  }
  lastTouch_ = touch;
}
