/*
 * Stands between the simulator and the running game: it presses the tutorial buttons, finds the
 * ball ready to shoot, turns a Shot into a point in view, describes the lattice for AimBot, and
 * tells when the field is at rest or the play over. Scene objects and singletons are looked up on
 * each call, and a missing one gives an empty, zero or false answer. ReadyBall underlies both
 * aiming and the bot's field, so ask for either while a ball is waiting in the catapult.
 */
#include "sim/SimField.h"

#include <algorithm>

#include "balls/ColorBallScript.h"
#include "balls/Grid.h"
#include "balls/SupportSearch.h"
#include "balls/ball.h"
#include "field/Bug.h"
#include "levels/LevelData.h"
#include "levels/creatorBall.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "play/GamePlay.h"
#include "play/mainscript.h"
#include "vocabulary/BallColor.h"
#include "vocabulary/GameLayers.h"
#include "vocabulary/GameState.h"
#include "vocabulary/ObjectNames.h"
#include "vocabulary/PanelNames.h"

using platform::GameObject;

namespace {

// Grid balls sit on the "Ball" layer; popped and falling ones leave it.
constexpr int kGridBallLayer = GameLayers::kBall;
constexpr float kInsideView = 0.995f;
constexpr std::string_view kEndPanels[] = {"MenuComplete", "MenuPreGameOver"};

// WaitForChicken counts as play here, while Quiet accepts Playing alone.
bool InPlay() {
  if (!GamePlay::Instance) return false;
  const GameState state = GamePlay::Instance->GameStatus();
  return state == GameState::Playing || state == GameState::WaitForChicken;
}

// Compares by enumerator order, so the plain colours must stay in one run from blue to yellow in
// BallColor.
bool IsPlainColour(std::string_view tag) {
  const std::optional<BallColor> colour = BallColorFromName(tag);
  return colour && *colour >= BallColor::blue && *colour <= BallColor::yellow;
}

}  // namespace

// --- The picture panel ---

bool SimField::PictureShown() const {
  // The state and the panel must agree: a panel that exists but is inactive does not count as
  // shown.
  GameObject* panel = CanvasChild("PreTutorial");
  return GamePlay::Instance && GamePlay::Instance->GameStatus() == GameState::PreTutorial &&
         panel && panel->activeInHierarchy();
}

bool SimField::ClosePicture() const {
  GameObject* panel = CanvasChild("PreTutorial");
  platform::Transform* close = panel ? panel->transform().Find("Close") : nullptr;
  auto* button = close ? close->gameObject().GetComponent<platform::Button>() : nullptr;
  // Returning false means nothing was clicked, so the caller can try again later.
  if (!button || !button->CanBeClicked()) return false;
  button->Click();
  // Looked for only after the click, because closing the picture is what brings the help page up.
  // Whether a page was there does not change the result.
  CloseHelpPage();
  return true;
}

// A level that brings something new shows its help page once the picture closes.
void SimField::CloseHelpPage() const {
  GameObject* page = CanvasChild("Tutorial");
  if (!page || !page->activeInHierarchy()) return;
  platform::Transform* gotIt = page->transform().Find("Image/GotIt");
  auto* button = gotIt ? gotIt->gameObject().GetComponent<platform::Button>() : nullptr;
  if (button && button->CanBeClicked()) button->Click();
}

// --- Shots ---

const GameObject* SimField::BallIn(const platform::Ref<GameObject>& box) {
  const Grid* grid = box ? box->GetComponent<Grid>() : nullptr;
  return grid ? grid->Busy() : nullptr;
}

// The ball in the catapult if it can be shot at this moment, else null. The game must be in play
// with control not stopped and no newBall2 pending, and the ball itself must be marked newBall,
// not yet launched and without a target.
GameObject* SimField::ReadyBall() const {
  mainscript* field = mainscript::Instance.get();
  if (!InPlay() || !field || field->gameOver || mainscript::StopControl || field->newBall2) {
    return nullptr;
  }
  const Grid* catapult = field->boxCatapult ? field->boxCatapult->GetComponent<Grid>() : nullptr;
  GameObject* held = catapult ? catapult->Busy() : nullptr;
  ball* ready = held ? held->GetComponent<ball>() : nullptr;
  if (!ready || !ready->newBall || ready->launched || ready->setTarget) return nullptr;
  return held;
}

bool SimField::Launched(const GameObject* ballObject) {
  const ball* shot = ballObject ? ballObject->GetComponent<ball>() : nullptr;
  return shot && shot->launched;
}

// A cell is resolved to its position at the time of the call, so ask just before the shot. A row
// and column without a square give nothing; a point shot always gets an answer.
std::optional<platform::Vec2> SimField::AimPoint(const Shot& shot) const {
  if (shot.kind == Shot::Kind::Point) return IntoView(shot.point);
  const creatorBall* builder = creatorBall::Instance.get();
  const GameObject* cell = builder ? builder->GetSquare(shot.row, shot.col) : nullptr;
  if (!cell) return std::nullopt;
  const platform::Vec3 centre = cell->transform().position();
  return IntoView(platform::Vec2{centre.x, centre.y});
}

// Bugs are counted two levels down: the parent's children are the places, and a bug is a child of
// its place.
int SimField::SpidersOnPlaces() const {
  const GameObject* places = engine_.Find(object_names::kSpiders);
  if (!places) return 0;
  int count = 0;
  for (const GameObject* place : places->transform().children()) {
    for (const GameObject* child : place->transform().children()) {
      if (child->GetComponent<Bug>()) ++count;
    }
  }
  return count;
}

// Pulls an aim outside the view back along the line from the ready ball, which keeps the shot's
// direction. With the ball at (0, 0), a right limit of 3 and an aim of (6, 4), the share becomes
// 0.5 and the result (3, 2). Without a camera or a ready ball the aim comes back unchanged.
platform::Vec2 SimField::IntoView(platform::Vec2 aim) const {
  const platform::Camera* camera = platform::Camera::main();
  const GameObject* ready = ReadyBall();
  if (!camera || !ready) return aim;
  const platform::Vec2 from = ready->transform().position().xy();
  const platform::Vec2 centre = camera->transform().position().xy();
  // A hair inside the edges, so the touch lands on the picture.
  const float halfWidth = camera->halfWidth() * kInsideView;
  const float halfHeight = camera->halfHeight() * kInsideView;
  const platform::Vec2 path = aim - from;
  float share = 1;
  auto limit = [&share](float start, float step, float low, float high) {
    // Testing the step's sign avoids a division by zero and limits only a path heading towards
    // that edge.
    if (start + step * share > high && step > 0) share = (high - start) / step;
    if (start + step * share < low && step < 0) share = (low - start) / step;
  };
  limit(from.x, path.x, centre.x - halfWidth, centre.x + halfWidth);
  // Starts from the share the x limit left, so the tighter of the two limits wins.
  limit(from.y, path.y, centre.y - halfHeight, centre.y + halfHeight);
  // The share turns negative when the ball is already past the edge it heads for; the aim then
  // stays at the ball.
  return from + path * std::max(share, 0.0f);
}

// --- What the bot sees ---

AimBot::Field SimField::BotField() const {
  AimBot::Field field;
  const mainscript* controller = mainscript::Instance.get();
  const creatorBall* builder = creatorBall::Instance.get();
  const GameObject* ready = ReadyBall();
  // Returned without cells, for which AimBot::Choose gives no aim.
  if (!controller || !builder || !ready) return field;
  field.catapult = ready->transform().position().xy();
  field.leftWall = controller->leftBorder;
  field.rightWall = controller->rightBorder;
  field.shotColour = ColourOf(*ready);
  const bool rounded = LevelData::mode == ModeGame::Rounded;
  field.topStops = !rounded;
  const GameObject* top = controller->TopBorder.get();
  for (size_t i = 0; i < builder->squares.size(); ++i) {
    const GameObject* cellObject = builder->squares[i].get();
    if (!cellObject) continue;
    // The index is the place in `squares`, not in `field.cells`: skipped squares must not shift
    // the rows and columns after them.
    AimBot::Cell cell = BotCell(*cellObject, static_cast<int>(i));
    if (rounded) {
      cell.anchor = cell.colour == BallColorName(BallColor::chicken);
    } else {
      // Set for free cells too, since AimBot accepts a free cell without neighbours only if it is
      // an anchor.
      cell.anchor =
          top && top->transform().position().y - cell.at.y <= SupportSearch::kAnchorDistance;
      cell.target = cell.row == 0;
    }
    field.cells.push_back(std::move(cell));
  }
  return field;
}

AimBot::Cell SimField::BotCell(const GameObject& cellObject, int index) {
  AimBot::Cell cell;
  // Squares are stored row by row: with 11 columns, index 25 is row 2, column 3.
  cell.row = index / creatorBall::columns;
  cell.col = index % creatorBall::columns;
  cell.at = cellObject.transform().position().xy();
  const Grid* grid = cellObject.GetComponent<Grid>();
  const GameObject* held = grid ? grid->Busy() : nullptr;
  const ball* gridBall = held ? held->GetComponent<ball>() : nullptr;
  // A popped or falling ball may still sit in its cell for a moment.
  const bool leaving = gridBall && (gridBall->Destroyed() || gridBall->falling);
  // Returned with an empty colour, which the bot reads as a free cell.
  if (!held || held->layer() != kGridBallLayer || leaving) return cell;
  cell.kind = KindOf(*held);
  // A special ball is its tag to the bot, never the colour hidden under its look.
  cell.colour = cell.kind == AimBot::Kind::Plain ? ColourOf(*held) : held->tag();
  return cell;
}

AimBot::Kind SimField::KindOf(const GameObject& gridBall) {
  // A rainbow is known by its name, so this comes before the tag tests, which could take it for
  // another kind.
  if (gridBall.name().find(name_marks::kRainbow) != std::string::npos) return AimBot::Kind::Rainbow;
  const std::string& tag = gridBall.tag();
  if (tag == tags::kLight) return AimBot::Kind::Light;
  if (tag == tags::kBlackHole) return AimBot::Kind::BlackHole;
  if (tag == tags::kAnimal) return AimBot::Kind::Animal;
  return IsPlainColour(tag) ? AimBot::Kind::Plain : AimBot::Kind::Other;
}

// --- Settling and the end ---

bool SimField::Quiet() const {
  // True only when the field is at rest: the state is Playing, no ball, check or drop is pending
  // in mainscript, and no ball is on the move.
  const mainscript* field = mainscript::Instance.get();
  // WaitForChicken always moves on, to Playing or to the win.
  if (!GamePlay::Instance || GamePlay::Instance->GameStatus() != GameState::Playing) return false;
  if (!field) return false;
  if (field->newBall || field->newBall2 || field->checkBall) return false;
  if (field->destringAloneBall || field->dropingDown || field->dropDownTime != 0) return false;
  // Launched, pushed and falling balls all carry the tag "Ball", and so does
  // a boost ball still waiting in the catapult, which is quiet.
  const GameObject* waiting = BallIn(field->boxCatapult);
  for (const GameObject* moving : engine_.FindGameObjectsWithTag(tags::kBall)) {
    // With an empty catapult `waiting` is null, so any ball with the tag counts as moving.
    if (moving != waiting) return false;
  }
  return true;
}

platform::Vec3 SimField::FieldPosition() const {
  const GameObject* meshes = engine_.Find(object_names::kMeshesParent);
  // A missing parent reads as the origin, the same as a field that sits there.
  return meshes ? meshes->transform().position() : platform::Vec3{};
}

float SimField::FieldTurn() const {
  const GameObject* meshes = engine_.Find(object_names::kMeshesParent);
  return meshes ? meshes->transform().rotation().ZAngle() : 0.0f;
}

bool SimField::PlayOver() const {
  if (!GamePlay::Instance) return false;
  const GameState state = GamePlay::Instance->GameStatus();
  // Either state is enough by itself; Ended() is asked only when neither holds.
  return state == GameState::Win || state == GameState::GameOver || Ended();
}

std::optional<std::string> SimField::ShownEndPanel() const {
  // Tested in array order, so MenuComplete is reported if both panels are showing.
  for (std::string_view name : kEndPanels) {
    if (CanvasChildShown(name)) return std::string(name);
  }
  return std::nullopt;
}

// --- The report's readings ---

std::string SimField::ColourOf(const GameObject& ballObject) {
  // The tag is what matching compares; the look's colour covers a ball without one.
  if (BallColorFromName(ballObject.tag())) return ballObject.tag();
  if (const auto* look = ballObject.GetComponent<ColorBallScript>()) {
    return std::string(BallColorName(look->mainColor));
  }
  return ballObject.tag();
}

std::string SimField::StateName() const {
  if (!GamePlay::Instance) return "none";
  return std::string(GameStateName(GamePlay::Instance->GameStatus()));
}

int SimField::BallsLeft() const {
  const mainscript* field = mainscript::Instance.get();
  if (!field || !field->Balls) return 0;
  int left = 0;
  for (const GameObject* child : field->Balls->transform().children()) {
    const ball* gridBall = child->GetComponent<ball>();
    if (child->layer() != kGridBallLayer || !IsPlainColour(child->tag())) continue;
    // Balls on their way out are skipped, as in BotCell; a child without a ball component still
    // counts if its layer and tag fit.
    if (gridBall && (gridBall->Destroyed() || gridBall->falling)) continue;
    ++left;
  }
  return left;
}

std::vector<std::string> SimField::ColoursInPlay() const {
  std::vector<std::string> names;
  // One name for each entry, so a colour held under two keys is listed twice.
  for (const auto& [key, colour] : mainscript::colorsDict) {
    names.emplace_back(BallColorName(colour));
  }
  return names;
}

GameObject* SimField::CanvasChild(std::string_view name) const {
  GameObject* canvas = engine_.Find(panel_names::kCanvas);
  platform::Transform* child = canvas ? canvas->transform().Find(name) : nullptr;
  return child ? &child->gameObject() : nullptr;
}

bool SimField::CanvasChildShown(std::string_view name) const {
  const GameObject* child = CanvasChild(name);
  return child && child->activeInHierarchy();
}
