#pragma once

#include <string_view>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

// A grid cell or one of the three catapult boxes: it knows the ball it holds.
// The boxes ("boxCatapult", "boxSecond", "boxFirst", told apart by name) also
// run the ball queue every frame.
class Grid : public platform::Behaviour {
 public:
  using ObjectRef = platform::Ref<platform::GameObject>;

  // How far a waiting ball must have moved off its box before the box counts as free.
  static constexpr float kSecondReleaseDistance = 0.9f;
  static constexpr float kFirstReleaseDistance = 2.0f;
  static constexpr int kChickenSortingOrder = 100;

  // The ball in this cell or box; none when free (also once the ball is destroyed).
  ObjectRef busy;
  // Row shift of the cell's row, 0 or the odd-row shift.
  float offset = 0;
  // On "boxCatapult" only: the box it takes its next ball from.
  ObjectRef boxSecond;

  platform::GameObject* Busy() const { return busy.get(); }
  // Tells the ball its cell (and lifts a chicken above the other balls), then stores it.
  void SetBusy(platform::GameObject* value);

  void BounceFrom(platform::GameObject* box);
  void setColorTag(platform::GameObject* ballObject);
  // The cell's ball is destroyed and the cell is free again.
  void destroy();

  void Start() override;
  void Update() override;
  void OnCollisionStay(const platform::Collision2D& collision) override;

 private:
  // Told apart by the object's name, read once at start.
  enum class Role { Cell, Catapult, Second, First };

  void TakeWhenFree();
  void ReleaseWhenDone();
  void TakeFromSecondBox();
  void MakeNextBall();
  void ReleaseWhenFartherThan(float distance);

  Role role_ = Role::Cell;
};
