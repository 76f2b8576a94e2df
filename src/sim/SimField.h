#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "sim/AimBot.h"
#include "sim/Shot.h"

// What the simulator reads of the running "game" scene. Besides the press on
// the picture panel's button it only reads: the shots go in as pointer input,
// as a player's would.
class SimField {
 public:
  explicit SimField(platform::Engine& engine) : engine_(engine) {}

  // The picture panel waits for its close.
  bool PictureShown() const;
  // Presses the picture panel's button; false when there is none to press.
  bool ClosePicture() const;

  // The ball in the catapult, ready and allowed to be shot now; else nullptr.
  platform::GameObject* ReadyBall() const;
  // The ball has left the catapult as a shot.
  static bool Launched(const platform::GameObject* ballObject);
  // Where a shot aims now; nothing for a cell that does not exist.
  // Where to touch for a shot: a point off the screen (a cell above its top
  // edge) is pulled in along the same line from the catapult, since a touch
  // outside the picture fires nothing.
  std::optional<platform::Vec2> AimPoint(const Shot& shot) const;
  // The field as the bot sees it, with the ready ball as the shot; empty
  // when no ball is ready.
  AimBot::Field BotField() const;

  // No shot, no clean-up, no falling ball, and the state is Playing. A scroll
  // shows only as a moving field: compare FieldPosition() between frames.
  bool Quiet() const;
  // Where the field hangs. A turning wheel does not move it.
  platform::Vec3 FieldPosition() const;
  // How far a wheel has turned, in degrees; 0 on a field that does not turn.
  float FieldTurn() const;
  // The win or the loss has shown its end panel.
  bool Ended() const { return ShownEndPanel().has_value(); }
  // The level has left play for good (won, or out of moves).
  bool PlayOver() const;
  std::optional<std::string> ShownEndPanel() const;

  static std::string ColourOf(const platform::GameObject& ballObject);
  std::string StateName() const;
  int BallsLeft() const;
  int SpidersOnPlaces() const;
  std::vector<std::string> ColoursInPlay() const;

 private:
  void CloseHelpPage() const;
  platform::Vec2 IntoView(platform::Vec2 aim) const;
  bool CanvasChildShown(std::string_view name) const;
  platform::GameObject* CanvasChild(std::string_view name) const;
  static AimBot::Cell BotCell(const platform::GameObject& cellObject, int index);
  static AimBot::Kind KindOf(const platform::GameObject& gridBall);
  static const platform::GameObject* BallIn(const platform::Ref<platform::GameObject>& box);

  platform::Engine& engine_;
};
