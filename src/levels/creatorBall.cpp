/*
 * Turns a level's text into a field of cells and balls, then moves that field during play. Start
 * reads the level first and stops if that fails; otherwise it lays the cells, puts balls on them
 * by code, and records those balls in a lattice that goes to the session and then fills the cells'
 * occupancy. Cells must exist before balls, since a ball's place is looked up through squares. One
 * coroutine serves both the opening and play: it measures ball heights, moves the whole field and
 * settles the game state at its end.
 */
#include "levels/creatorBall.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "balls/ColorBallScript.h"
#include "balls/Grid.h"
#include "balls/LatticeNeighbours.h"
#include "balls/ball.h"
#include "field/Bug.h"
#include "levels/LevelTextReader.h"
#include "levels/LockLevelRounded.h"
#include "platform/Animation.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/CircleCollider2D.h"
#include "platform/Engine.h"
#include "platform/Physics2D.h"
#include "platform/Random.h"
#include "platform/Rigidbody2D.h"
#include "platform/SceneManager.h"
#include "platform/SpriteRenderer.h"
#include "platform/Texts.h"
#include "platform/Time.h"
#include "session/FieldValues.h"
#include "session/LevelSession.h"
#include "vocabulary/ObjectNames.h"
#include "vocabulary/SceneNames.h"

using platform::Engine;
using platform::GameObject;
using platform::Vec3;

namespace {

GameObject* FindObject(std::string_view name) { return Engine::Get().Find(name); }

bool StateIs(GameState state) { return LevelSession::Current()->GameStatus() == state; }

void SetState(GameState state) { LevelSession::Current()->SetGameStatus(state); }

}  // namespace

// --- Start ---

void creatorBall::Start() {
  Instance = this;
  ball = ball_hd;
  bug = bug_hd;
  // Must be set before BuildLevel, because LatticePosition takes its column and row spacing from
  // it.
  templateScale = kCellScale;
  Meshes = FindObject(object_names::kBallsParent);
  // Later steps use these objects without testing them, so the asserts state what the scene must
  // hold before Start runs.
  assert(Meshes && "the scene builds the grid balls' container, \"-Ball\"");
  assert(FindObject(object_names::kMeshesParent) && "the scene builds the field, \"-Meshes\"");
  assert(ball && theTemplate && "the scene gives the builder its ball and cell templates");
  assert(LevelSession::Current() && platform::Camera::main() &&
         "the scene builds the level session and the camera");
  if (!LoadLevel()) return;
  // A turning level shows its start panel at once; the others only once the opening
  // scroll has run, so its text is laid out in a quiet frame after the heavy build.
  if (LevelData::mode == ModeGame::Rounded) ReadyStartPanel();
  BuildLevel();
  if (!startPanelReady) StartCoroutine(ReadyStartPanelAside());
}

void creatorBall::ReadyStartPanel() {
  // Start, ReadyStartPanelAside and the end of the opening scroll can all get here; exchange sets
  // the flag and returns its old value, so whichever comes first does the work and later calls do
  // nothing.
  if (std::exchange(startPanelReady, true)) return;
  LevelSession::Current()->GetPreTutorialReady();
}

platform::Routine creatorBall::ReadyStartPanelAside() {
  for (int frame = 0; frame < kStartPanelQuietFrame; ++frame) co_await platform::WaitForNextFrame{};
  ReadyStartPanel();
}

void creatorBall::BuildLevel() {
  if (LevelData::mode == ModeGame::Rounded) {
    SetUpRoundedField();
  } else {
    // Started before any ball exists. Its first step is a 0.1 s wait, so it gathers the heights
    // only after this method has finished the build.
    StartCoroutine(MoveUpDownCor(false));
  }
  LevelSession::Current()->TotalTargets = totalTargets;
  createMesh();
  // createMesh lays rows 0 to 70, which is 71 rows; the extra kRoundedRowShift rows leave room for
  // a Rounded level's balls, which are placed that much lower.
  LatticeNeighbours lattice(rows + 1 + kRoundedRowShift, columns);
  LoadMap(LevelData::map, &lattice);
  // LoadMap has to fill the lattice before this: both the session and TakeCellsFromLattice read
  // the balls from it, and it is gone when this method returns.
  LevelSession::Current()->LinkLattice(lattice);
  TakeCellsFromLattice(lattice);
  ShowBugs();
}

// The wheel turns freely: no top edge, the field lifted, the wheel behaviour on "-Meshes".
void creatorBall::SetUpRoundedField() {
  GameObject& top = *LevelSession::Current()->TopBorder;
  top.transform().SetParent(nullptr);
  if (auto* sprite = top.GetComponent<platform::SpriteRenderer>()) sprite->enabled = false;
  GameObject* field = FindObject(object_names::kMeshesParent);
  field->transform().Translate({0, kRoundedLift, 0});
  field->AddComponent<LockLevelRounded>();
  // No opening scroll runs in this mode, so the state that FinishScroll gives the other modes is
  // set here.
  SetState(GameState::PreTutorial);
}

// --- Reading the level ---

bool creatorBall::LoadLevel() {
  LevelSession& session = *LevelSession::Current();
  int level = session.currentLevel;
  if (level == 0) level = 1;
  // Written back so that a level number of 0, which is read as level 1, does not stay in the
  // session.
  session.currentLevel = level;
  // Cleared first, so that a level whose text is missing cannot keep the flag of an earlier load.
  levelLoaded = false;
  // Either way the loader or the reader has logged the file and the reason.
  if (!LoadDataFromLocal(level)) {
    LeaveLevel(platform::Texts::Format("notice.level_not_loaded", {std::to_string(level)}));
    return false;
  }
  // The text was found but the reader refused it. LoadDataFromLocal returns true in this case too,
  // so only levelLoaded tells the two apart.
  if (!levelLoaded) {
    LeaveLevel(platform::Texts::Format("notice.level_not_loaded", {std::to_string(level)}));
    return false;
  }
  return true;
}

bool creatorBall::LoadDataFromLocal(int level) {
  std::optional<std::string> text = LevelData::LoadLevelText(level);
  if (!text) return false;
  // Set before the text is processed, because the reader puts this name in its error line.
  levelFileName = LevelData::ResourcePath(level);
  ProcessGameDataFromString(*text);
  return true;
}

bool creatorBall::ProcessGameDataFromString(std::string_view mapText) {
  const LevelTextResult result = LevelTextReader::Read(mapText, levelFileName);
  levelLoaded = result.ok;
  // After a rejection the size, limit and target fields keep their earlier values, so callers must
  // go by levelLoaded or the return value.
  if (!result.ok) return false;
  maxCols = result.maxCols;
  maxRows = result.maxRows;
  limitType = result.limitType;
  totalTargets = result.totalTargets;
  return true;
}

void creatorBall::LeaveLevel(const std::string& notice) {
  LevelSession::Current()->PostLevelNotice(notice);
  platform::SceneManager::LoadScene(scene_names::kMap);
}

// --- Cells ---

Vec3 creatorBall::LatticePosition(int row, int col) const {
  // Columns run right and rows run down from Creator, with odd rows moved sideways by offsetStep.
  // Cell (3, 2) lies at x + 2 * templateScale.x + offsetStep and y - 3 * templateScale.y.
  const Vec3 origin = transform().position();
  const float shift = (row % 2 == 1) ? offsetStep : 0.0f;
  return {origin.x + templateScale.x * static_cast<float>(col) + shift,
          origin.y - templateScale.y * static_cast<float>(row), origin.z};
}

void creatorBall::createMesh() {
  // Counted once: a search per row would walk every object made so far, 71 times.
  int meshCount = MeshCount();
  // The bound is inclusive: 71 rows of 11 make 781 cells, one row more than LoadMap reads from the
  // map.
  for (int r = 0; r <= rows; ++r) CreateCellRow(r, false, meshCount);
  OffGridColliders();
}

void creatorBall::AddMesh() {
  int meshCount = MeshCount();
  CreateCellRow(lastRow + 1, true, meshCount);
}

int creatorBall::MeshCount() {
  return static_cast<int>(Engine::Get().FindGameObjectsWithTag(tags::kMesh).size());
}

void creatorBall::CreateCellRow(int row, bool worldPosition, int& meshCount) {
  GameObject* field = FindObject(object_names::kMeshesParent);
  for (int c = 0; c < columns; ++c) {
    GameObject* cell = platform::Instantiate(theTemplate);
    cell->transform().SetParent(&field->transform(), false);
    const Vec3 lattice = LatticePosition(row, c);
    if (worldPosition) {
      cell->transform().SetPosition(lattice);
    } else {
      cell->transform().SetLocalPosition(lattice);
    }
    cell->transform().SetLocalScale(templateScale);
    cell->SetName(cell->name() + std::to_string(++meshCount));
    if (auto* cellGrid = cell->GetComponent<Grid>())
      cellGrid->offset = (row % 2 == 1) ? offsetStep : 0.0f;
    // Appending in column order, one row after another, is what keeps squares row-major;
    // GetSquare's index depends on it.
    squares.emplace_back(cell);
  }
  lastRow = row;
}

GameObject* creatorBall::GetSquare(int row, int col) const {
  // Cell (2, 3) is entry 11 * 2 + 3 = 25. Negative arguments and rows not made yet give null,
  // which callers must test for.
  const long index = static_cast<long>(columns) * row + col;
  if (row < 0 || col < 0 || index >= static_cast<long>(squares.size())) return nullptr;
  return squares[static_cast<size_t>(index)].get();
}

// --- Balls ---

void creatorBall::LoadMap(const std::array<int, LevelData::kMapCells>& pMap) {
  LoadMap(pMap, nullptr);
}

void creatorBall::LoadMap(const std::array<int, LevelData::kMapCells>& pMap,
                          LatticeNeighbours* lattice) {
  map = pMap;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c)
      CreateBallFromCode(r, c, pMap[static_cast<size_t>(columns * r + c)], lattice);
  }
}

void creatorBall::CreateBallFromCode(int row, int col, int code, LatticeNeighbours* lattice) {
  if (code < 1) {
    // A code below 1 leaves the cell without a ball. In row 0 of a Vertical level such a gap gets
    // a target star instead, which is not placed on the lattice.
    if (LevelData::mode != ModeGame::Vertical || row != 0) return;
    GameObject* cell = GetSquare(0, col);
    platform::Template star = platform::Resources::LoadTemplate(kTargetStarPath);
    if (cell && star) platform::Instantiate(star, cell->transform().position());
    return;
  }
  const int cellRow = LevelData::mode == ModeGame::Rounded ? row + kRoundedRowShift : row;
  GameObject* cell = GetSquare(cellRow, col);
  if (!cell) return;
  // Code 3 is cast straight to the BallColor of value 3, while code 12 is found in the special
  // table and starts as a random colour.
  const special_cells::SpecialCell* special = special_cells::OfCode(code);
  const BallColor colour = special ? BallColor::random : static_cast<BallColor>(code);
  GameObject* made = createBall(cell->transform().position(), colour, false, row);
  // Has to follow createBall, which sets the colour's tag and look; the special ones then replace
  // them.
  if (made && special) MakeSpecial(*made, *special);
  // Uses the shifted row, so that the lattice and GetSquare name the same cell by the same
  // numbers. The pointer is null when the map is loaded through the public overload.
  if (lattice) lattice->Place(cellRow, col, made);
}

// A special ball is a ball of the level's colours underneath: only its tag,
// its look and (for a rainbow) its name set it apart.
void creatorBall::MakeSpecial(GameObject& made, const special_cells::SpecialCell& special) {
  made.SetTag(std::string(special.tag));
  if (auto* look = made.GetComponent<platform::SpriteRenderer>()) look->sprite = special.sprite;
  if (special.code == special_cells::kRainbow)
    made.SetName(made.name() + std::string(name_marks::kRainbow));
  // In other modes an animal cell still gets its tag and sprite, but does not become a target.
  if (special.code == special_cells::kAnimal && LevelData::mode == ModeGame::Animals) {
    if (auto* behaviour = made.GetComponent<::ball>()) behaviour->isTarget = true;
  }
}

BallColor creatorBall::DrawFrom(const std::map<int, BallColor>& palette) {
  // The number drawn is a key, not a position, so palettes are expected to be keyed from 0 without
  // gaps; a missing key gives BallColor::random.
  const int key = platform::Random::Range(0, static_cast<int>(palette.size()));
  auto found = palette.find(key);
  return found != palette.end() ? found->second : BallColor::random;
}

// A catapult ball comes in a colour still on the field while the level is played.
BallColor creatorBall::ColourForNewBall(BallColor drawn) {
  if (FieldValues::colorsDict.empty()) return drawn;
  if (StateIs(GameState::Playing)) {
    LevelSession::Current()->RefreshFieldColours();
    // Tested again because the refresh may have emptied the palette; the draw then falls back to
    // the level's own colours.
    if (!FieldValues::colorsDict.empty()) return DrawFrom(FieldValues::colorsDict);
  }
  return LevelData::colorsDict.empty() ? drawn : DrawFrom(LevelData::colorsDict);
}

GameObject* creatorBall::createBall(Vec3 vec, BallColor color, bool newball, int row) {
  // Settled before the look and tag are set, so both get the same drawn colour. With an empty
  // level palette the colour stays random.
  if (color == BallColor::random && !LevelData::colorsDict.empty()) {
    color = DrawFrom(LevelData::colorsDict);
  }
  // For a catapult ball the colour asked for is only a fallback, kept when the palette that would
  // replace it is empty.
  if (newball) color = ColourForNewBall(color);

  GameObject* b = platform::Instantiate(ball, transform().position(), transform().rotation());
  b->transform().SetPosition({vec.x, vec.y, kBallZ});
  if (auto* look = b->GetComponent<ColorBallScript>()) look->SetColor(color);
  b->transform().SetParent(&Meshes->transform());
  const std::string_view colourName = BallColorName(color);
  if (!colourName.empty()) b->SetTag(std::string(colourName));
  b->SetName(b->name() + std::to_string(Engine::Get().objects().size()));

  if (newball) {
    MakeCatapultBall(*b);
  } else {
    MakeGridBall(*b, row);
  }
  return b;
}

void creatorBall::MakeCatapultBall(GameObject& ballObject) {
  ballObject.SetLayer(kCatapultBallLayer);
  // Takes the ball away from "-Ball", where createBall has just put it. CollectScrollHeights walks
  // the children there, and a ball waiting in the catapult would otherwise be measured as part of
  // the field.
  ballObject.transform().SetParent(&platform::Camera::main()->gameObject().transform());
  // It rests in the boxes until the shot; the circle comes on at the launch.
  auto* body = ballObject.GetComponent<platform::Rigidbody2D>();
  if (!body) body = ballObject.AddComponent<platform::Rigidbody2D>();
  body->SetGravityScale(0);
  if (auto* circle = ballObject.GetComponent<platform::CircleCollider2D>())
    circle->SetEnabled(false);
  if (StateIs(GameState::Playing)) {
    if (auto* animation = ballObject.GetComponent<platform::Animation>()) animation->Play();
  }
}

void creatorBall::MakeGridBall(GameObject& ballObject, int row) {
  auto* behaviour = ballObject.GetComponent<::ball>();
  if (behaviour) {
    behaviour->SetEnabled(false);
    // Together with the stars CreateBallFromCode puts in the gaps, this makes the whole top row of
    // a Vertical level the goal.
    if (LevelData::mode == ModeGame::Vertical && row == 0) behaviour->isTarget = true;
  }
  if (auto* box = ballObject.GetComponent<platform::BoxCollider2D>()) {
    box->SetOffset({0, 0});
    box->SetSize(::ball::kGridBoxSize);
  }
}

void creatorBall::createRow(int j) {
  // The row passed on is 1, whatever j is, so these balls do not become targets in a Vertical
  // level.
  for (int c = 0; c < columns; ++c) createBall(LatticePosition(j, c), BallColor::random, false, 1);
}

// --- Scrolling ---

void creatorBall::MoveLevelDown() { StartCoroutine(MoveUpDownCor(true)); }

// Runs the opening's scroll, not the one used in play: the game is blocked meanwhile and goes on
// to PreTutorial.
void creatorBall::MoveLevelUp() { StartCoroutine(MoveUpDownCor(false)); }

bool creatorBall::TopBorderAbove(float y) {
  return LevelSession::Current()->TopBorder->transform().position().y > y;
}

std::vector<float> creatorBall::CollectScrollHeights(bool inGameCheck, bool& lowBall) const {
  std::vector<float> heights;
  lowBall = false;
  const bool topAbove = inGameCheck && TopBorderAbove(kTopBorderStop);
  for (GameObject* child : Meshes->transform().children()) {
    const float y = child->transform().position().y;
    if (!inGameCheck) {
      if (y < kScrollLine) heights.push_back(y);
      continue;
    }
    const auto* held = child->GetComponent<::ball>();
    if (held && held->Destroyed()) continue;
    // With the top edge still above 5, a ball at -1 is collected here without counting as low, and
    // one at -1.5 falls to the next branch. Once the edge is down, the ball at -1 counts as low
    // too, and a field with nothing under -0.3 yields no heights, so it does not scroll.
    if (y > kScrollLine && topAbove) {
      heights.push_back(y);
    } else if (y < kLowBallLine) {
      heights.push_back(y);
      lowBall = true;
    }
  }
  return heights;
}

platform::Routine creatorBall::MoveUpDownCor(bool inGameCheck) {
  co_await platform::WaitForSeconds{kScrollFirstWait};
  if (!inGameCheck) SetState(GameState::BlockedGame);

  bool lowBall = false;
  const std::vector<float> heights = CollectScrollHeights(inGameCheck, lowBall);
  GameObject* field = FindObject(object_names::kMeshesParent);
  if (!heights.empty()) {
    if (lowBall) AddMesh();
    const float low = *std::min_element(heights.begin(), heights.end());
    const float k = inGameCheck ? kScrollTargetInPlay : kScrollTargetOpening;
    // In play a lowest ball at -1.5 gives 1.5 - 1.3 + 1.5 = 1.7, a move up; one at 2 gives -1.8, a
    // move down.
    const float lift = k + kScrollLine - low;
    // The loop tests this reference on each pass, so the scroll ends if the field is gone.
    platform::Ref<GameObject> moved = field;
    const Vec3 start = field->transform().position();
    const Vec3 target = start + Vec3{0, lift, 0};
    const float startTime = platform::Time::time();
    float speed = kScrollStartSpeed;
    float progress = 0;
    bool first = true;
    while (progress < 1 && moved) {
      // Only a downward move in play is cut short by the top edge, and not before it has made one
      // step.
      if (!first && inGameCheck && lift < 0 && !TopBorderAbove(kTopBorderStop)) break;
      first = false;
      // Here speed is a growing duration that elapsed time is divided by. After t seconds it is
      // about 0.5 + t / 1.5, so progress reaches 1 at roughly t = 1.5 s.
      speed += platform::Time::deltaTime() / kScrollSpeedGrowth;
      progress = (platform::Time::time() - startTime) / speed;
      // The last pass may overshoot 1; clamping it puts the field exactly on target.
      const float done = std::clamp(progress, 0.0f, 1.0f);
      moved->transform().SetPosition(
          Vec3::Lerp(start, target, inGameCheck ? done : OpeningGlide(done)));
      co_await platform::WaitForEndOfFrame{};
    }
  }
  // The opening's end shows the start panel: its art is ready by then, however slow the frames.
  if (!inGameCheck) ReadyStartPanel();
  FinishScroll();
}

float creatorBall::OpeningGlide(float progress) {
  // Past 0.8 the rest of the run is stretched to 0..1 and smoothed at both ends: progress 0.9
  // gives u = 0.5 and a result of 0.5, and progress 1 gives 1.
  if (progress <= kOpeningTopLook) return 0;
  const float u = (progress - kOpeningTopLook) / (1 - kOpeningTopLook);
  return u * u * (3 - 2 * u);
}

void creatorBall::FinishScroll() {
  LevelSession& session = *LevelSession::Current();
  const GameState state = session.GameStatus();
  // BlockedGame marks the opening, which leads to PreTutorial. A game won or lost during the
  // scroll keeps its state, and anything else returns to Playing.
  if (state == GameState::BlockedGame) {
    session.SetGameStatus(GameState::PreTutorial);
  } else if (state != GameState::GameOver && state != GameState::Win) {
    session.SetGameStatus(GameState::Playing);
  }
}

// --- Occupancy and colliders ---

platform::Routine creatorBall::getBallsForMesh() {
  for (GameObject* cell : Engine::Get().FindGameObjectsWithTag(tags::kMesh)) {
    Grid* cellGrid = cell->GetComponent<Grid>();
    if (!cellGrid) continue;
    // Searches only the ball layer, within 0.2 of the cell's centre, so a ball must sit nearly on
    // the cell to be linked to it.
    const auto hits = platform::Physics2D::OverlapCircleAll(cell->transform().position().xy(),
                                                            kRelinkRadius, 1 << kBallLayer);
    for (platform::Collider2D* hit : hits) cellGrid->SetBusy(&hit->gameObject());
  }
  co_await platform::WaitForSeconds{kRelinkWait};
}

// What getBallsForMesh finds on a field fresh from the lattice: each ball sits on its cell.
void creatorBall::TakeCellsFromLattice(const LatticeNeighbours& lattice) {
  for (int row = 0; row < lattice.rows(); ++row) {
    for (int col = 0; col < lattice.columns(); ++col) {
      // The lattice has more rows than createMesh lays, so GetSquare may return null for the last
      // ones and they are skipped.
      GameObject* cell = lattice.Findable(row, col) ? GetSquare(row, col) : nullptr;
      Grid* cellGrid = cell ? cell->GetComponent<Grid>() : nullptr;
      if (cellGrid) cellGrid->SetBusy(lattice.At(row, col));
    }
  }
}

void creatorBall::EnableGridColliders() { SetGridCollidersEnabled(true); }

void creatorBall::OffGridColliders() { SetGridCollidersEnabled(false); }

void creatorBall::SetGridCollidersEnabled(bool on) {
  for (const ObjectRef& cell : squares) {
    if (!cell) continue;
    if (auto* box = cell->GetComponent<platform::BoxCollider2D>()) box->SetEnabled(on);
  }
}

// --- Spiders ---

void creatorBall::ShowBugs() {
  CreateBug(kLeftBugStart, 0);
  CreateBug(kRightBugStart, 0);
}

void creatorBall::CreateBug(Vec3 pos, int /*value*/) {
  std::vector<Bug*> present;
  if (GameObject* places = FindObject(object_names::kSpiders)) {
    for (GameObject* place : places->transform().children()) {
      // A place without a spider has no first child to ask for.
      if (place->transform().childCount() == 0) continue;
      if (Bug* spider = place->transform().GetChild(0)->gameObject().GetComponent<Bug>()) {
        present.push_back(spider);
      }
    }
  }
  // With up to five spiders in their places a new one is made, so a sixth can still appear; from
  // six on, a plain one changes colour instead.
  if (static_cast<int>(present.size()) <= kMaxBugsBeforeRecolour) {
    if (bug) platform::Instantiate(bug, pos);
    return;
  }
  std::vector<Bug*> plain;
  std::copy_if(present.begin(), present.end(), std::back_inserter(plain),
               [](const Bug* spider) { return spider->color == 0; });
  // When every spider has already changed colour, the call does nothing.
  if (plain.empty()) return;
  plain[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(plain.size())))]
      ->ChangeColor(1);
}
