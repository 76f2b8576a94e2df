#include "scenes/GameScene.h"

#include <array>
#include <cassert>
#include <cmath>
#include <string>
#include <system_error>

#include "balls/Grid.h"
#include "field/Counter.h"
#include "field/Pot.h"
#include "field/RabbitAnim.h"
#include "levels/LevelData.h"
#include "levels/creatorBall.h"
#include "menus/AnimationManager.h"
#include "menus/Language.h"
#include "menus/PreTutorial.h"
#include "menus/WinCountdownSkip.h"
#include "platform/Animation.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider2D.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Physics2D.h"
#include "platform/PhysicsMaterial2D.h"
#include "platform/Prefs.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/SortingLayers.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/TextMesh.h"
#include "platform/Texts.h"
#include "play/GamePlay.h"
#include "play/mainscript.h"
#include "progress/InitScript.h"
#include "scenes/FloatAndFade.h"
#include "scenes/GameFieldExtras.h"
#include "scenes/GameHud.h"
#include "scenes/GamePanels.h"
#include "scenes/GameTemplates.h"
#include "scenes/PanelKit.h"
#include "scenes/PopupStack.h"
#include "scenes/SceneServices.h"
#include "scenes/SceneUi.h"
#include "session/LevelSession.h"
#include "sound/SoundBase.h"
#include "vocabulary/GameLayers.h"
#include "vocabulary/ObjectNames.h"
#include "vocabulary/PanelNames.h"
#include "vocabulary/SceneNames.h"

using namespace platform;

namespace {

// ===========================================================================
// [SECTION] The scene's numbers (world units unless said otherwise)
// ===========================================================================

// The camera shows x from -4 to 4 on a 9:16 portrait screen.
constexpr float kVisibleHalfWidth = 4;
constexpr float kVisibleHalfHeight = kVisibleHalfWidth * 16.0f / 9.0f;
constexpr Color kSkyColor{0.78f, 0.90f, 0.98f, 1};
constexpr Vec2 kScreenSize{2 * kVisibleHalfWidth, 2 * kVisibleHalfHeight};

// Row 0 hangs just under the top beam at y = 5. The same height puts the
// chicken of a turning level (file row 4, lattice row 8, lifted by 2) on the
// wheel's centre, 2 above "-Meshes".
constexpr Vec3 kCreatorPosition{GameTemplates::kCreatorX, 4.64f, 0};
constexpr Vec3 kMeshesPosition{0, 0, 0};
constexpr float kTopBorderY = GameTemplates::kTopBorderStopY;
constexpr Vec2 kTopBorderSpriteSize{8.2f, 0.38f};
// The shot stops when it reaches this box, whose lower edge is the beam's line.
constexpr Vec2 kTopBorderBoxSize{9, 0.4f};
constexpr Vec2 kTopBorderBoxOffset{0, 0.2f};
// A turning level keeps its shot inside with a solid lid just above the beam.
constexpr Vec2 kRoundedLidSize{9, 0.3f};
constexpr float kRoundedLidLift = 0.55f;

// Side walls: the inner faces just clear the outermost balls (x = +-3.85).
constexpr float kWallInnerX = 3.86f;
constexpr Vec2 kWallBoxSize{1, 24};
constexpr float kWallSpriteX = 3.99f;
constexpr Vec2 kWallSpriteSize{0.36f, 5.76f};
// Enough tiles for the tallest phone; each drawn a little taller than its
// step, so no seam of the sky shows between two when the view is scaled down.
constexpr int kWallSpriteTiles = 5;
constexpr float kWallTileOverlap = 1.02f;

// The field's limits that every ball copies. A shot coming back down is
// popped only well below the catapult, so the launch itself never trips it.
constexpr float kBottomBorder = -kVisibleHalfHeight;
constexpr float kTopBorder = kTopBorderY;
constexpr float kSideBorder = kWallInnerX - GameTemplates::kBallDrawSize / 2;
constexpr float kGameOverBorderY = -2.0f;
constexpr Vec2 kBorderLineSize{8, 0.1f};
// A turning level pops balls that reach these bands (below the wheel, above the beam).
constexpr float kCrossBorderLowY = -1.6f;
constexpr float kCrossBorderHighY = 5.6f;
constexpr Vec2 kCrossBorderSize{8, 0.3f};

// The catapult queue. The ready ball rests in the catapult's pouch.
constexpr Vec3 kCatapultBoxPosition{0, -4.6f, 0};
constexpr Vec3 kSecondBoxPosition{1.45f, -5.05f, 0};
constexpr Vec3 kFirstBoxPosition{2.6f, -5.1f, 0};
constexpr Vec2 kCatapultSpriteSize{1.78f, 1.11f};
constexpr float kCatapultBelowBall = 0.27f;
constexpr Vec2 kSlotSpriteSize{0.8f, 0.8f};
constexpr Vec3 kRabbitPosition{-1.65f, -4.75f, 0};
constexpr Vec2 kRabbitSize{1.1f, 1.47f};
// "rabbit_move": a short hop with a squash when a ball is shot.
constexpr float kRabbitHopTime = 0.4f;
constexpr float kRabbitHopHeight = 0.25f;
constexpr float kRabbitSquash = 0.08f;

// Six spider places in the path of the falling balls, in two staggered rows.
// Every gap, to a wall or to a neighbour, lets a falling ball (0.6 across) through.
constexpr std::array<Vec2, 6> kSpiderPlaces{{{-2.85f, -2.9f},
                                             {-1.7f, -3.5f},
                                             {-0.57f, -2.9f},
                                             {0.57f, -3.5f},
                                             {1.7f, -2.9f},
                                             {2.85f, -3.5f}}};

// Pots along the bottom and what a ball landing in each is worth.
constexpr float kPotY = -6.45f;
constexpr std::array<float, 5> kPotX{-3.1f, -1.55f, 0, 1.55f, 3.1f};
constexpr std::array<int, 5> kPotPoints{100, 50, 200, 50, 100};
constexpr Vec2 kPotSize{1.2f, 1.2f};
constexpr Vec2 kPotBoxSize{1.0f, 0.85f};
constexpr float kPotLabelY = -0.12f;
constexpr float kPotLabelSize = 0.32f;
constexpr Color kPotLabelColor{1, 0.96f, 0.85f, 1};

// Floating score labels: they rise, slow down and fade over their second of life.
constexpr float kPopupScoreSize = 0.45f;
constexpr Color kPopupScoreColor{1, 1, 1, 1};
constexpr Color kPopupScoreShadowColor{0.35f, 0.12f, 0.02f, 0.85f};
constexpr Vec3 kPopupScoreShadowOffset{0.03f, -0.03f, 0};
constexpr Vec3 kPopupScoreRise{0, 1.6f, 0};
constexpr float kPopupScoreDrag = 1.8f;
constexpr float kPopupScoreLifetime = 1.0f;
constexpr float kPopupScoreFadeFrom = 0.45f;

// Screen panels, in canvas reference pixels (720 x 1280).
constexpr int kCanvasOrder = 10;
constexpr int kPotsCanvasOrder = 0;
constexpr int kHudCanvasOrder = 5;
constexpr UiPlace kBanner{{0.5f, 0.5f}, {0, 120}, {600, 200}};
constexpr UiPlace kPreTutorialPicture{{0.5f, 0.5f}, {0, 40}, {640, 427}};
constexpr UiPlace kPreTutorialTitle{{0.5f, 1}, {0, 90}, {560, 186}};
constexpr UiPlace kPreTutorialMission{{0.5f, 0}, {0, -18}, {420, 46}};
constexpr int kPreTutorialMissionFontSize = 34;
constexpr Color kMissionBacking{0.1f, 0.25f, 0.32f, 0.75f};
constexpr UiPlace kPreTutorialButton{{0.5f, 0}, {0, -90}, {300, 116}};
// Darkens the pots until a won vertical level opens them.
constexpr UiPlace kPotsShade{{0.5f, 0}, {0, 65}, {720, 130}};
constexpr Color kPotsShadeColor{0.05f, 0.03f, 0.1f, 0.35f};
constexpr int kBannerFontSize = 60;
constexpr float kBannerLift = 12;
constexpr Color kLightText{1, 0.97f, 0.88f, 1};
constexpr Color kTextShadow{0.2f, 0.08f, 0.05f, 0.8f};

// The HUD above the beam, in canvas reference pixels from the top edge.
constexpr UiPlace kTargetLabel{{1, 1}, {-60, -100}, {120, 70}};
constexpr UiPlace kMovesCaption{{0.5f, 1}, {0, -42}, {220, 40}};
constexpr UiPlace kMovesLabel{{0.5f, 1}, {0, -100}, {220, 80}};
constexpr UiPlace kScoreLabel{{0, 1}, {135, -130}, {220, 50}};
constexpr int kTargetFontSize = 44;
constexpr int kMovesCaptionFontSize = 28;
constexpr int kMovesFontSize = 64;
constexpr int kHudScoreFontSize = 38;
// Few moves left: the number swells and shrinks.
constexpr float kMovesPulseTime = 0.6f;
constexpr int kMovesPulseGrowth = 14;

// ===========================================================================
// [SECTION] Which layers touch (every pair not listed ignores the other)
// ===========================================================================

struct LayerRule {
  int a;
  int b;
};

constexpr std::array<LayerRule, 7> kLayersThatTouch{{
    // The shot bounces off the side walls and the turning level's lid.
    {GameLayers::kNewBall, GameLayers::kBorder},
    // The shot stops on the first grid ball it touches ...
    {GameLayers::kNewBall, GameLayers::kBall},
    // ... or at the top beam.
    {GameLayers::kNewBall, GameLayers::kTopBorder},
    // ... and picks up butterflies and bonus items on its way.
    {GameLayers::kNewBall, GameLayers::kPickup},
    // Falling balls stay between the walls ...
    {GameLayers::kFalling, GameLayers::kBorder},
    // ... land in pots and strike spiders (both on the default layer) ...
    {GameLayers::kFalling, GameLayers::kDefault},
    // ... and knock into each other on the way down.
    {GameLayers::kFalling, GameLayers::kFalling},
}};

// ===========================================================================
// [SECTION] Small builders
// ===========================================================================

GameObject* CreateChild(std::string_view name, GameObject& parent, Vec3 localPosition) {
  GameObject* object = GameObject::Create(std::string(name), &parent.transform());
  object->transform().SetLocalPosition(localPosition);
  return object;
}

SpriteRenderer* AddSprite(GameObject& object, const std::string& sprite, Vec2 size,
                          const std::string& sortingLayer, int order = 0) {
  auto* renderer = object.AddComponent<SpriteRenderer>();
  renderer->sprite = sprite;
  renderer->size = size;
  renderer->sortingLayerName = sortingLayer;
  renderer->sortingOrder = order;
  return renderer;
}

// Walls give the ball back all its speed; a pot just catches it.
BoxCollider2D* AddBox(GameObject& object, Vec2 size, Vec2 offset, bool trigger,
                      PhysicsMaterial2D material = PhysicsMaterial2D::Elastic()) {
  auto* box = object.AddComponent<BoxCollider2D>();
  box->SetSize(size);
  box->SetOffset(offset);
  box->SetIsTrigger(trigger);
  box->SetSharedMaterial(material);
  return box;
}

// An invisible line the aim line looks through; it lies on the wall layer.
GameObject* CreateBorderLine(std::string_view name, Transform* parent, Vec3 position) {
  GameObject* line = GameObject::Create(std::string(name), parent);
  line->transform().SetPosition(position);
  line->SetLayer(GameLayers::kBorder);
  AddBox(*line, kBorderLineSize, {}, true);
  return line;
}

// A ribbon with a short message, for the moments between play and a panel.
GameObject* CreateBanner(const std::string& name, GameObject& canvas, const std::string& text) {
  Image* plate = CreateImage(name, canvas, "title_plate", kBanner);
  plate->raycastTarget = false;
  Text* label = CreateLabel("Label", plate->gameObject(), text, kBannerFontSize, kBannerLift);
  StyleLabel(*label, kLightText, kTextShadow);
  plate->gameObject().SetActive(false);
  return &plate->gameObject();
}

bool SpriteExists(const std::string& name) {
  return Resources::AssetExists("Sprites/" + name + ".svg");
}

// ===========================================================================
// [SECTION] The field: grid builder, containers, beam, walls and lines
// ===========================================================================

struct Field {
  GameObject* balls = nullptr;
  GameObject* topBorder = nullptr;
};

GameObject* BuildTopBorder(GameObject& meshes) {
  GameObject* top = CreateChild(object_names::kTopBorder, meshes, {0, kTopBorderY, 0});
  top->SetLayer(GameLayers::kTopBorder);
  AddSprite(*top, "top_border", kTopBorderSpriteSize, "Front");
  AddBox(*top, kTopBorderBoxSize, kTopBorderBoxOffset, true);
  // Rides with the beam, so it never stands between a shot and the beam; in a
  // turning level the beam stays behind and the lid keeps the shot in.
  GameObject* lid = CreateChild(object_names::kRoundedLevelBorder, *top, {0, kRoundedLidLift, 0});
  lid->SetLayer(GameLayers::kBorder);
  AddBox(*lid, kRoundedLidSize, {}, false);
  return top;
}

void BuildWall(const std::string& name, float side, const std::string& sprite) {
  GameObject* wall = GameObject::Create(name);
  wall->transform().SetPosition({side * (kWallInnerX + kWallBoxSize.x / 2), 0, 0});
  wall->SetLayer(GameLayers::kBorder);
  AddBox(*wall, kWallBoxSize, {}, false);
  for (int i = 0; i < kWallSpriteTiles; ++i) {
    const float y = (i - (kWallSpriteTiles - 1) / 2.0f) * kWallSpriteSize.y;
    const float x = side * kWallSpriteX - wall->transform().position().x;
    GameObject* tile = CreateChild(name + "Art" + std::to_string(i + 1), *wall, {x, y, 0});
    AddSprite(*tile, sprite, {kWallSpriteSize.x, kWallSpriteSize.y * kWallTileOverlap}, "Front");
  }
}

void BuildFieldLines() {
  CreateBorderLine(object_names::kGameOverBorder, nullptr, {0, kGameOverBorderY, 0});
  for (auto [name, y] : {std::pair{"CrossBorderLow", kCrossBorderLowY},
                         std::pair{"CrossBorderHigh", kCrossBorderHighY}}) {
    GameObject* band = GameObject::Create(name);
    band->transform().SetPosition({0, y, 0});
    band->SetLayer(GameLayers::kCrossBorder);
    AddBox(*band, kCrossBorderSize, {}, true);
  }
}

Field BuildField() {
  Field field;
  GameObject* creator = GameObject::Create(std::string(object_names::kCreator));
  creator->transform().SetPosition(kCreatorPosition);
  auto* builder = creator->AddComponent<creatorBall>();
  builder->ball_hd = builder->ball_ld = GameTemplates::Ball();
  builder->bug_hd = builder->bug_ld = GameTemplates::Spider();
  builder->theTemplate = GameTemplates::MeshCell();
  GameFieldExtras::AddButterflyMaker(*creator);

  GameObject* meshes = GameObject::Create(std::string(object_names::kMeshesParent));
  meshes->transform().SetPosition(kMeshesPosition);
  field.balls = CreateChild(object_names::kBallsParent, *meshes, {});
  field.topBorder = BuildTopBorder(*meshes);

  BuildWall("WallLeft", -1, "wall_left");
  BuildWall("WallRight", 1, "wall_right");
  BuildFieldLines();
  return field;
}

void BuildSpiderPlaces() {
  GameObject* spiders = GameObject::Create(std::string(object_names::kSpiders));
  for (size_t i = 0; i < kSpiderPlaces.size(); ++i) {
    CreateChild("Place" + std::to_string(i + 1), *spiders, kSpiderPlaces[i]);
  }
}

// ===========================================================================
// [SECTION] The catapult, its queue and the rabbit
// ===========================================================================

struct Boxes {
  GameObject* catapult = nullptr;
  GameObject* second = nullptr;
  GameObject* first = nullptr;
};

GameObject* CreateBox(std::string_view name, Vec3 position) {
  GameObject* box = GameObject::Create(std::string(name));
  box->transform().SetPosition(position);
  box->AddComponent<Grid>();
  return box;
}

Boxes BuildCatapult() {
  Boxes boxes;
  GameObject* catapult = GameObject::Create("Catapult");
  catapult->transform().SetPosition(kCatapultBoxPosition - Vec3{0, kCatapultBelowBall, 0});
  AddSprite(*catapult, "catapult", kCatapultSpriteSize, "Default");

  boxes.catapult = CreateBox(object_names::kCatapultBox, kCatapultBoxPosition);
  boxes.second = CreateBox(object_names::kSecondBox, kSecondBoxPosition);
  AddSprite(*boxes.second, "box_slot", kSlotSpriteSize, "Default");
  // Nothing ever fills the first box; it stays an empty spot.
  boxes.first = CreateBox(object_names::kFirstBox, kFirstBoxPosition);
  boxes.catapult->GetComponent<Grid>()->boxSecond = boxes.second;
  return boxes;
}

AnimationClip RabbitHop() {
  AnimationClip clip;
  clip.length = kRabbitHopTime;
  clip.sample = [](GameObject& rabbit, float t) {
    const float phase = std::sin(kPi * t / kRabbitHopTime);
    rabbit.transform().SetPosition(kRabbitPosition + Vec3{0, kRabbitHopHeight * phase, 0});
    const float squash = kRabbitSquash * std::sin(2 * kPi * t / kRabbitHopTime);
    rabbit.transform().SetLocalScale({1 + squash, 1 - squash, 1});
  };
  return clip;
}

void BuildRabbit() {
  GameObject* rabbit = GameObject::Create(std::string(object_names::kRabbit));
  rabbit->transform().SetPosition(kRabbitPosition);
  AddSprite(*rabbit, "rabbit", kRabbitSize, "Default");
  rabbit->AddComponent<Animation>()->AddClip("rabbit_move", RabbitHop());
  rabbit->AddComponent<RabbitAnim>();
}

// ===========================================================================
// [SECTION] Pots, score labels and star markers
// ===========================================================================

void BuildPots(GameObject& canvas) {
  GameObject* pots = GameObject::Create("Pots");
  for (size_t i = 0; i < kPotX.size(); ++i) {
    GameObject* pot = CreateChild("Pot" + std::to_string(i + 1), *pots, {kPotX[i], kPotY, 0});
    AddSprite(*pot, "pot", kPotSize, "Front");
    AddBox(*pot, kPotBoxSize, {}, false, PhysicsMaterial2D{});
    GameObject* label = CreateChild("Label", *pot, {0, kPotLabelY, 0});
    auto* text = label->AddComponent<TextMesh>();
    text->SetText(std::to_string(kPotPoints[i]));
    text->SetCharacterSize(kPotLabelSize);
    text->SetColor(kPotLabelColor);
    text->SetBold(true);
    text->sortingLayerName = "Front";
    text->sortingOrder = 1;
    auto* catcher = pot->AddComponent<Pot>();
    catcher->score = kPotPoints[i];
    catcher->label = text;
    catcher->splashTemplate = GameFieldExtras::PotSplash();
  }
  Image* shade = CreateImage(std::string(object_names::kPotsShade), canvas, "", kPotsShade);
  shade->color = kPotsShadeColor;
  shade->raycastTarget = false;
}

void AddPopupText(GameObject& object, Color color, int order) {
  auto* text = object.AddComponent<TextMesh>();
  text->SetCharacterSize(kPopupScoreSize);
  text->SetColor(color);
  text->SetBold(true);
  text->sortingLayerName = "UI layer";
  text->sortingOrder = order;
}

Template PopupScoreTemplate() {
  return {"popupScore", [] {
            GameObject* root = GameObject::Create("popupScore");
            root->AddComponent<PopupStack>();
            GameObject* label = CreateChild("Label", *root, {});
            AddPopupText(*label, kPopupScoreColor, 1);
            auto* motion = label->AddComponent<FloatAndFade>();
            motion->velocity = kPopupScoreRise;
            motion->drag = kPopupScoreDrag;
            motion->lifetime = kPopupScoreLifetime;
            motion->fadeFrom = kPopupScoreFadeFrom;
            // A dark copy just behind keeps the number readable on yellow balls.
            GameObject* shadow = CreateChild("Shadow", *label, kPopupScoreShadowOffset);
            AddPopupText(*shadow, kPopupScoreShadowColor, 0);
            auto* shadowFade = shadow->AddComponent<FloatAndFade>();
            shadowFade->lifetime = kPopupScoreLifetime;
            shadowFade->fadeFrom = kPopupScoreFadeFrom;
            return root;
          }};
}

// ===========================================================================
// [SECTION] Screen panels
// ===========================================================================

void BuildPreTutorial(GameObject& canvas) {
  Image* picture = CreateImage("PreTutorial", canvas, "pre_tutorial", kPreTutorialPicture);
  picture->preserveAspect = true;
  auto* panel = picture->gameObject().AddComponent<PreTutorial>();
  panel->UseDefaultPictures();
  // Until a picture per mode is drawn, every mode shows the one we have.
  for (std::string& name : panel->pictures) {
    if (!SpriteExists(name)) name = "pre_tutorial";
  }
  Image* plate = CreateImage("Title", picture->gameObject(), "title_plate", kPreTutorialTitle);
  plate->raycastTarget = false;
  Text* title = CreateLabel("Label", plate->gameObject(), Texts::Get("pretutorial.title"),
                            kBannerFontSize, kBannerLift);
  StyleLabel(*title, kLightText, kTextShadow);
  // The picture's mission in words, between the picture and its button.
  GameObject* mission =
      CreateUiObject("TargetDescription", picture->gameObject(), kPreTutorialMission);
  auto* backing = mission->AddComponent<Image>();
  backing->color = kMissionBacking;
  backing->raycastTarget = false;
  auto* missionText = mission->AddComponent<Text>();
  missionText->SetFontSize(kPreTutorialMissionFontSize);
  StyleLabel(*missionText, kLightText, kTextShadow);
  mission->AddComponent<Counter>();
  Ref<PreTutorial> closes = panel;
  panel_kit::CreateTextButton("Close", picture->gameObject(), "button_play", kPreTutorialButton,
                              Texts::Get("pretutorial.play"), [closes] {
                                if (closes) closes->Stop();
                              });
  picture->gameObject().SetActive(false);
}

AnimationClip MovesPulse() {
  AnimationClip clip;
  clip.length = kMovesPulseTime;
  clip.sample = [](GameObject& moves, float t) {
    const float swell = std::sin(kPi * t / kMovesPulseTime);
    if (auto* text = moves.GetComponent<Text>()) {
      text->SetFontSize(kMovesFontSize + static_cast<int>(kMovesPulseGrowth * swell));
    }
  };
  return clip;
}

Text* CreateCounter(const std::string& name, GameObject& canvas, const UiPlace& place, int fontSize,
                    TextAnchor alignment) {
  GameObject* box = CreateUiObject(name, canvas, place);
  auto* text = box->AddComponent<Text>();
  text->SetFontSize(fontSize);
  text->alignment = alignment;
  StyleLabel(*text, kLightText, kTextShadow);
  box->AddComponent<Counter>();
  return text;
}

// On a backing strip: moves left in the middle, targets by their icon on the
// right (where rescued targets fly), level, score bar and score on the left.
// Returns the stars that light up on the bar.
std::array<Ref<GameObject>, 3> BuildHud() {
  GameObject* canvas = CreateCanvas("HUD", kHudCanvasOrder);
  GameHud::BuildStrip(*canvas);
  CreateCounter("Target", *canvas, kTargetLabel, kTargetFontSize, TextAnchor::MiddleLeft);
  GameObject* caption = CreateUiObject("MovesCaption", *canvas, kMovesCaption);
  auto* captionText = caption->AddComponent<Text>();
  captionText->SetText(Texts::Get("hud.moves"));
  captionText->SetFontSize(kMovesCaptionFontSize);
  StyleLabel(*captionText, kLightText, kTextShadow);
  Text* moves =
      CreateCounter("Moves", *canvas, kMovesLabel, kMovesFontSize, TextAnchor::MiddleCenter);
  moves->gameObject().AddComponent<Animation>()->AddClip("pulse", MovesPulse());
  moves->gameObject().GetComponent<Animation>()->defaultClip = "pulse";
  CreateCounter("Score", *canvas, kScoreLabel, kHudScoreFontSize, TextAnchor::MiddleCenter);
  GameHud::BuildLevelNumber(*canvas);
  GameHud::BuildTarget(*canvas);
  GameHud::BuildProgressLabels(*canvas);
  return GameHud::BuildScoreBar(*canvas);
}

void AnswerTheWinSkip(GameObject& canvas) {
  Transform* won = canvas.transform().Find(panel_names::kMenuComplete);
  auto* panel = won ? won->gameObject().GetComponent<AnimationManager>() : nullptr;
  assert(panel && "the game panels include the won panel");
  LevelSession::Current()->winCountUpSkipAsked.Connect(*panel, [panel] { panel->SkipCountUp(); });
}

GameObject* BuildPanels() {
  GameObject* canvas = CreateCanvas(std::string(panel_names::kCanvas), kCanvasOrder);
  CreateBanner("LevelCleared", *canvas, Texts::Get("banner.cleared"));
  CreateBanner("OutOfMoves", *canvas, Texts::Get("banner.out_of_moves"));
  GamePanels::Build(*canvas);
  canvas->AddComponent<WinCountdownSkip>();
  AnswerTheWinSkip(*canvas);
  BuildPreTutorial(*canvas);
  return canvas;
}

// ===========================================================================
// [SECTION] Sound
// ===========================================================================

void BuildSound() {
  GameObject* music = GameObject::Create(std::string(object_names::kMusic));
  auto* source = music->AddComponent<AudioSource>();
  source->clip = "music";
  source->loop = true;
  source->Play();
}

// ===========================================================================
// [SECTION] The field controller and the level state, on their objects
// ===========================================================================

// Made first: the controller must start before the grid builder, which
// moves the state on from the BlockedGame the controller sets.
mainscript* BuildController() {
  Camera* camera = CreateMainCamera(kVisibleHalfWidth, kSkyColor);
  GameObject& cameraObject = camera->gameObject();
  // A taller phone's extra height goes above the field: the catapult, the
  // pots and the buttons beside them keep their place at the bottom edge.
  const Vec3 centre = cameraObject.transform().position();
  cameraObject.transform().SetPosition(
      {centre.x, centre.y + (camera->halfHeight() - camera->orthographicSize), centre.z});
  // The controller's own source: it sets the volume itself every frame.
  cameraObject.AddComponent<AudioSource>();
  // The level's session first: the controllers answer it from their Awake.
  cameraObject.AddComponent<LevelSession>();
  auto* controller = cameraObject.AddComponent<mainscript>();
  GameObject::Create("GamePlay")->AddComponent<GamePlay>();
  return controller;
}

void WireController(mainscript& controller, const Field& field, const Boxes& boxes) {
  controller.boxCatapult = boxes.catapult;
  controller.boxSecond = boxes.second;
  controller.boxFirst = boxes.first;
  controller.TopBorder = field.topBorder;
  controller.Balls = field.balls;
  controller.bottomBorder = kBottomBorder;
  controller.topBorder = kTopBorder;
  controller.leftBorder = -kSideBorder;
  controller.rightBorder = kSideBorder;
  controller.gameOverBorder = kGameOverBorderY;
  controller.worldTop = kWallBoxSize.y / 2;
  controller.worldSide = kWallInnerX + kWallBoxSize.x;
  controller.popupScore = PopupScoreTemplate();
  // The long combo's fire is not drawn yet; hidden.
  GameObject* fire = GameObject::Create("FireEffect");
  fire->SetActive(false);
  controller.FireEffect = fire;
  GameFieldExtras::BuildExtras(controller, *field.topBorder, kCatapultBoxPosition);
}

void SetUpLayers() {
  Physics2D::ResetCollisionMatrix();
  for (int a = 0; a < 32; ++a) {
    for (int b = a; b < 32; ++b) Physics2D::IgnoreLayerCollision(a, b, true);
  }
  for (const LayerRule& rule : kLayersThatTouch) {
    Physics2D::IgnoreLayerCollision(rule.a, rule.b, false);
  }
}

}  // namespace

// ===========================================================================
// [SECTION] The scene
// ===========================================================================

void BuildGameScene() {
  Language::Apply();
  for (const char* layer : {"Background", "Default", "Balls", "Front", "UI layer"}) {
    SortingLayers::Add(layer);
  }
  SetUpLayers();
  GameTemplates::RegisterResourceTemplates();
  // Before the controller, whose start-up adds the store that sets its volume.
  CreateSoundTable();
  mainscript* controller = BuildController();
  const Camera& camera = *controller->GetComponent<Camera>();
  const Vec3 seen = camera.transform().position();
  CreateWorldSprite("Background", "background_game", {seen.x, seen.y},
                    CoverSize(camera, kScreenSize), "Background");
  const Field field = BuildField();
  const Boxes boxes = BuildCatapult();
  GameFieldExtras::BuildAim(kCatapultBoxPosition);
  BuildRabbit();
  BuildSpiderPlaces();
  GameObject* potsCanvas = CreateCanvas(std::string(object_names::kCanvasPots), kPotsCanvasOrder);
  BuildPots(*potsCanvas);
  GameObject::Create(std::string(object_names::kCanvasScore));
  const std::array<Ref<GameObject>, 3> barStars = BuildHud();
  GameObject* panels = BuildPanels();
  GameObject* hud = Engine::Get().Find("HUD");
  assert(hud && "BuildHud makes \"HUD\"");
  GamePanels::BuildHudButtons(*hud, *panels);
  BuildSound();
  WireController(*controller, field, boxes);
  controller->starsObject = barStars;
}

void ServeLevelText(int level, std::string_view levelText) {
  Resources::SetTextOverride(LevelData::ResourcePath(level), std::string(levelText));
  Prefs::SetInt(InitScriptName::InitScript::Keys::OpenLevel, level);
}
