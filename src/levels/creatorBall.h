#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "levels/LatticeSpacing.h"
#include "levels/LevelData.h"
#include "levels/SpecialCells.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Resources.h"
#include "platform/Routine.h"
#include "vocabulary/BallColor.h"
#include "vocabulary/GameLayers.h"
#include "vocabulary/LIMIT.h"

class LatticeNeighbours;

// The grid builder, on "Creator": reads the level, lays out the cells under
// "-Meshes", puts the balls under "-Ball", places the first spiders, and
// scrolls the field into view. During play it scrolls after each shot, adds
// cell rows, and makes balls on request (catapult, arcade rows, spiders).
class creatorBall : public platform::Behaviour {
 public:
  using ObjectRef = platform::Ref<platform::GameObject>;
  using ObjectList = std::vector<ObjectRef>;

  static constexpr platform::Vec3 kCellScale = LatticeSpacing::kCellScale;
  static constexpr float kOddRowShift = LatticeSpacing::kOddRowShift;
  // Balls below this height are brought up by a scroll.
  static constexpr float kScrollLine = -1.3f;
  // A ball below this in play adds a row of cells.
  static constexpr float kLowBallLine = -0.3f;
  // The scroll stops once the top edge has come down to here.
  static constexpr float kTopBorderStop = 5.0f;
  // The lowest collected ball ends at (k - 1.3): 0.2 in play, 1.2 at the opening.
  static constexpr float kScrollTargetInPlay = 1.5f;
  static constexpr float kScrollTargetOpening = 2.5f;
  static constexpr float kScrollFirstWait = 0.1f;
  static constexpr float kScrollStartSpeed = 0.5f;
  static constexpr float kScrollSpeedGrowth = 1.5f;
  // The opening keeps the top of the field (its targets) in view for this share of
  // its run, then glides to the playing place. It still ends on the same frame.
  static constexpr float kOpeningTopLook = 0.8f;
  // Rounded levels: the field is lifted and its rows sit lower in the lattice.
  static constexpr float kRoundedLift = 2.0f;
  static constexpr int kRoundedRowShift = LevelData::kRoundedRowShift;
  static constexpr float kRelinkRadius = 0.2f;
  static constexpr float kRelinkWait = 0.5f;
  static constexpr float kBallZ = 0;
  static constexpr int kBallLayer = GameLayers::kBall;
  static constexpr int kMeshLayer = GameLayers::kMesh;
  static constexpr int kCatapultBallLayer = GameLayers::kNewBall;
  static constexpr int kMaxBugsBeforeRecolour = 5;
  static constexpr platform::Vec3 kLeftBugStart{-10, -3, 0};
  static constexpr platform::Vec3 kRightBugStart{10, -3, 0};
  static constexpr std::string_view kTargetStarPath = "Prefabs/TargetStar";
  // The start panel's art is made this many frames after the build: the first
  // drawn frame comes between, and the panel shows no earlier than the opening's end.
  static constexpr int kStartPanelQuietFrame = 2;

  // --- Class-wide ---
  static inline platform::Ref<creatorBall> Instance;
  // The lattice's size: nothing changes it, so no level can leave it changed.
  static constexpr int columns = 11;
  static constexpr int rows = 70;
  // No rule reads or fills it.
  static inline const std::vector<platform::Vec2> grid{};

  // --- From the scene ---
  platform::Template ball_hd;
  platform::Template ball_ld;
  platform::Template bug_hd;
  platform::Template bug_ld;
  // The cell ("Mesh") template.
  platform::Template theTemplate;
  // The templates in use: ball_hd and bug_hd.
  platform::Template ball;
  platform::Template bug;
  std::array<std::string, 11> ballsForCatapult{};
  std::array<std::string, 11> ballsForMatrix{};
  std::array<std::string, 11> bugs{};

  int lastRow = 0;
  float offsetStep = kOddRowShift;
  // Scale given to every cell made from theTemplate; the lattice spacing.
  platform::Vec3 templateScale{1, 1, 1};
  // "-Ball", the parent of the grid balls.
  ObjectRef Meshes;
  // Every cell, row-major: cell (r, c) is entry 11 * r + c.
  ObjectList squares;
  std::array<int, LevelData::kMapCells> map{};
  int maxCols = 0;
  int maxRows = 0;
  LIMIT limitType = LIMIT::MOVES;
  // False after a level that could not be read; nothing is built then.
  bool levelLoaded = false;
  // An Animals level's target total, handed to the field controller when the level is built.
  int totalTargets = 0;
  // Names the file in the reader's error line.
  std::string levelFileName = "level text";
  // The start panel set up and its art made, once per level.
  bool startPanelReady = false;

  void Start() override;

  // --- Reading the level ---
  // Reads "Levels/<OpenLevel>"; false (and back to the map with a notice) when
  // it is missing or rejected.
  bool LoadLevel();
  bool LoadDataFromLocal(int level);
  // True when the reader accepted the text; LevelData then holds the level.
  bool ProcessGameDataFromString(std::string_view mapText);

  // --- Cells and balls ---
  void createMesh();
  void AddMesh();
  void LoadMap(const std::array<int, LevelData::kMapCells>& pMap);
  // None outside the cells made so far.
  platform::GameObject* GetSquare(int row, int col) const;
  platform::GameObject* createBall(platform::Vec3 vec, BallColor color, bool newball, int row);
  void createRow(int j);
  // The lattice position of cell (row, col), from Creator's position.
  platform::Vec3 LatticePosition(int row, int col) const;

  // --- The start panel ---
  // Sets up the start panel and makes its art, the first time it is asked.
  void ReadyStartPanel();
  platform::Routine ReadyStartPanelAside();

  // --- Scrolling ---
  void MoveLevelDown();
  void MoveLevelUp();
  platform::Routine MoveUpDownCor(bool inGameCheck);
  // How far the opening has brought the field, at this progress of its scroll.
  static float OpeningGlide(float progress);

  // --- Cells' occupancy and colliders ---
  platform::Routine getBallsForMesh();
  void TakeCellsFromLattice(const LatticeNeighbours& lattice);
  void EnableGridColliders();
  void OffGridColliders();

  // --- Spiders ---
  void ShowBugs();
  void CreateBug(platform::Vec3 pos, int value);

 private:
  void BuildLevel();
  void SetUpRoundedField();
  // One row of 11 cells; AddMesh places them in world space, createMesh under "-Meshes".
  // Each is named by `meshCount`, the cells there are, counted on as they are made.
  void CreateCellRow(int row, bool worldPosition, int& meshCount);
  static int MeshCount();
  // The level's balls, each also placed on the lattice of the field being built.
  void LoadMap(const std::array<int, LevelData::kMapCells>& pMap, LatticeNeighbours* lattice);
  void CreateBallFromCode(int row, int col, int code, LatticeNeighbours* lattice);
  static void MakeSpecial(platform::GameObject& made, const special_cells::SpecialCell& special);
  static BallColor DrawFrom(const std::map<int, BallColor>& palette);
  static BallColor ColourForNewBall(BallColor drawn);
  void MakeCatapultBall(platform::GameObject& ballObject);
  void MakeGridBall(platform::GameObject& ballObject, int row);
  void SetGridCollidersEnabled(bool on);
  void LeaveLevel(const std::string& reason);
  // Heights of the balls the scroll has to bring up; `lowBall` tells that one is low.
  std::vector<float> CollectScrollHeights(bool inGameCheck, bool& lowBall) const;
  static bool TopBorderAbove(float y);
  static void FinishScroll();
};
