#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "balls/ColorBallScript.h"
#include "balls/Grid.h"
#include "balls/ball.h"
#include "levels/creatorBall.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Rigidbody2D.h"
#include "play/GameSceneFixture.h"
#include "play/mainscript.h"
#include "vocabulary/BallColor.h"
#include "vocabulary/FieldStats.h"

// An animals level of the given rows (one character a cell, 11 a row). Its one
// animal takes a free cell of the second row near an edge (the edge cell when
// none is free), under a stone where the top row is free there: popping along
// the top never ends the level.
inline std::string AnimalsLevel(std::vector<std::string> rows) {
  if (rows.size() < 2) rows.emplace_back("0 0 0 0 0 0 0 0 0 0 0");
  // Each cell is one character and a space.
  auto cell = [&rows](size_t row, size_t col) -> char& { return rows[row][2 * col]; };
  size_t col = 10;
  for (const size_t free : {10u, 0u, 9u, 1u, 8u, 2u}) {
    if (cell(1, free) != '0') continue;
    col = free;
    break;
  }
  cell(1, col) = 'A';
  // The second row sits half a cell right: it hangs from cells col and col + 1 above.
  const bool clearAbove = cell(0, col) == '0' && (col == 10 || cell(0, col + 1) == '0');
  if (clearAbove) cell(0, col) = 'E';
  std::string text = "MODE 2\nSIZE 11/" + std::to_string(rows.size()) +
                     "\nLIMIT 0/20\nCOLOR LIMIT 3\nSTARS 100/200/300\n";
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

// Two full rows of three colours and nothing that wins at once: balls to drop
// onto pots and spiders.
inline const std::string kTwoRowsOfBalls =
    AnimalsLevel({"1 2 3 1 2 3 1 2 3 1 2", "3 1 2 3 1 2 3 1 2 3 1"});

// One full top row of three colours in a Vertical level: targets to aim at.
inline constexpr std::string_view kOneTopRow =
    "MODE 0\n"
    "SIZE 11/1\n"
    "LIMIT 0/10\n"
    "COLOR LIMIT 3\n"
    "STARS 100/200/300\n"
    "1 2 3 1 2 3 1 2 3 1 2\n";

// The real "game" scene in play, with helpers to shoot, to land a shot in a
// chosen cell and to find the balls of the level text by row and column.
class ShotSceneFixture : public GameSceneFixture {
 protected:
  using GameObject = platform::GameObject;
  using Vec2 = platform::Vec2;
  using Vec3 = platform::Vec3;

  void SetUp() override {
    GameSceneFixture::SetUp();
    mainscript::StopControl = false;
  }

  void TearDown() override {
    mainscript::StopControl = false;
    GameSceneFixture::TearDown();
  }

  // Loads the level, closes the picture panel and waits for a ready ball.
  void PlayLevel(std::string_view text) {
    LoadLevel(text);
    StartPlaying();
    if (GameObject* pictures = CanvasChild("PreTutorial")) pictures->SetActive(false);
    ASSERT_TRUE(WaitForReadyBall()) << "no ball became ready in the catapult";
  }

  bool WaitForReadyBall(int maxFrames = 300) {
    return RunUntil(
        [] {
          GameObject* ready = CatapultBall();
          return ready && ready->GetComponent<ball>()->newBall && !Field().newBall2;
        },
        maxFrames);
  }

  static ball& Ready() { return *CatapultBall()->GetComponent<ball>(); }

  static void Paint(GameObject& b, BallColor colour) {
    b.GetComponent<ColorBallScript>()->SetColor(colour);
  }

  // A touch that lifts at a world point: the frame after the lift has run.
  void ReleaseAt(Vec2 world) {
    backend.PressAtWorld(world);
    engine.Step();
    backend.ReleaseAtWorld(world);
    engine.Step();
  }

  // The grid cell of the level text's row and column.
  static GameObject* Cell(int row, int col) { return creatorBall::Instance->GetSquare(row, col); }
  static Vec3 CellPos(int row, int col) { return Cell(row, col)->transform().position(); }
  static GameObject* BallAt(int row, int col) {
    GameObject* cell = Cell(row, col);
    return cell ? cell->GetComponent<Grid>()->Busy() : nullptr;
  }

  // The ready ball, painted, stops at `where` as if it had just touched the
  // grid there; it then searches its cell and snaps in.
  GameObject* LandShotAt(Vec3 where, BallColor colour) {
    GameObject* shot = CatapultBall();
    Paint(*shot, colour);
    shot->transform().SetPosition(where);
    shot->GetComponent<ball>()->StopBall(true, nullptr);
    return shot;
  }

  bool RunUntilSnapped(GameObject* shot, int maxFrames = 120) {
    platform::Ref<GameObject> watched = shot;
    return RunUntil(
        [watched] {
          return watched && watched->layer() == ball::kGridBallLayer &&
                 !watched->GetComponent<ball>()->enabled();
        },
        maxFrames);
  }

  // Zero once the ball has joined the grid and lost its body.
  // Snapped and handed to the field controller, which matches it in the same
  // frame: a popping shot is already off the ball layer when this returns.
  bool RunUntilSettled(GameObject* shot, int maxFrames = 120) {
    platform::Ref<GameObject> watched = shot;
    return RunUntil(
        [watched] {
          return watched && !watched->GetComponent<ball>()->enabled() && !Field().checkBall;
        },
        maxFrames);
  }

  static Vec2 VelocityOf(GameObject& b) {
    const auto* body = b.GetComponent<platform::Rigidbody2D>();
    return body ? body->velocity() : Vec2{};
  }
};
