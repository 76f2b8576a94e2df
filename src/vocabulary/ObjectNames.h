#pragma once

#include <string_view>

// Names and tags of the scene objects that game code finds or compares by name.
namespace object_names {

// The grid builder's object.
inline constexpr std::string_view kCreator = "Creator";
// Parents of the grid's balls and of their mesh cells.
inline constexpr std::string_view kBallsParent = "-Ball";
inline constexpr std::string_view kMeshesParent = "-Meshes";
// A grid cell.
inline constexpr std::string_view kMeshCell = "Mesh";

// The catapult's two boxes.
inline constexpr std::string_view kCatapultBox = "boxCatapult";
inline constexpr std::string_view kSecondBox = "boxSecond";
inline constexpr std::string_view kFirstBox = "boxFirst";

// The field's edges.
inline constexpr std::string_view kTopBorder = "TopBorder";
inline constexpr std::string_view kGameOverBorder = "GameOverBorder";
inline constexpr std::string_view kRoundedLevelBorder = "borderForRoundedLevels";

// The ad mediator, the simulated SDKs' event pump and their test ad overlays.
inline constexpr std::string_view kAdsManager = "AdsManager";
inline constexpr std::string_view kAdSdk = "AdSdk";
inline constexpr std::string_view kTestAd = "TestAd";
inline constexpr std::string_view kAdLoading = "AdLoading";
inline constexpr std::string_view kTestBanner = "TestBanner";
// The notice shown when no rewarded video could be had.
inline constexpr std::string_view kInternetProblem = "InternetProblem";

// The two bonus items are told apart by these parts of their names.
inline constexpr std::string_view kBonusLiana = "bonus_liana";
inline constexpr std::string_view kBonusScore = "bonus_score";

// The parent of the six spider places, and the character at the catapult.
inline constexpr std::string_view kSpiders = "Spiders";
inline constexpr std::string_view kRabbit = "Rabbit";

// Canvases of the pots' shade and of the floating score labels (the panels' is in PanelNames.h).
inline constexpr std::string_view kCanvasPots = "CanvasPots";
inline constexpr std::string_view kCanvasScore = "CanvasScore";
inline constexpr std::string_view kPotsShade = "Black";

// The music source of a scene.
inline constexpr std::string_view kMusic = "Music";
inline constexpr std::string_view kMainCamera = "Main Camera";

// A ball object's name begins with this.
inline constexpr std::string_view kBallNamePrefix = "ball";

}  // namespace object_names

// Tags the rules compare.
namespace tags {

inline constexpr std::string_view kBall = "Ball";
inline constexpr std::string_view kMesh = "Mesh";
inline constexpr std::string_view kBorder = "Border";
inline constexpr std::string_view kFixed = "Fixed";
inline constexpr std::string_view kChicken = "chicken";
inline constexpr std::string_view kAnimal = "animal";
inline constexpr std::string_view kEmpty = "empty";
inline constexpr std::string_view kLight = "light";
inline constexpr std::string_view kCloud = "cloud";
inline constexpr std::string_view kBlackHole = "black_hole";
// A rainbow ball's own tag until the first shot lends it a colour.
inline constexpr std::string_view kRainbow = "rainbow";
inline constexpr std::string_view kMainCamera = "MainCamera";

}  // namespace tags

// Fragments of object names the rules look for.
namespace name_marks {

// In the name of every rainbow ball.
inline constexpr std::string_view kRainbow = "Rainbow";

}  // namespace name_marks
