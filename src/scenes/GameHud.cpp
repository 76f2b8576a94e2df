#include "scenes/GameHud.h"

#include <string>

#include "field/Counter.h"
#include "field/ProgressBarScript.h"
#include "field/TargetIcon.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/Texts.h"
#include "play/mainscript.h"
#include "scenes/SceneUi.h"

using namespace platform;

namespace {

// ===========================================================================
// [SECTION] The HUD's numbers, in canvas reference pixels (720 x 1280)
// ===========================================================================

// The strip reaches down to the beam (y = 5 of 7.11 world units above the
// centre), so tall levels scroll under it.
constexpr float kPixelsPerUnit = 90;
// Anchored to the top edge with its centre 90 below it, the strip covers the top 180 pixels across
// the full width of 720.
constexpr UiPlace kStrip{{0.5f, 1}, {0, -90}, {720, 180}};
constexpr Color kStripTint{1, 1, 1, 1};

// The caption ends where the number starts: a longer word shrinks rather than runs into it.
constexpr UiPlace kLevelLabel{{0, 1}, {72, -30}, {94, 40}};
constexpr int kLevelFontSize = 28;
constexpr UiPlace kBar{{0, 1}, {135, -78}, {220, 30}};
constexpr float kMarkerSize = 46;
constexpr float kEndStarSize = 58;
constexpr int kDescriptionFontSize = 24;
constexpr Vec2 kTargetIconSize{60, 60};
// Kept clear of the screen's right edge, which the longest goal would touch.
constexpr UiPlace kDescription{{1, 1}, {-150, -158}, {250, 34}};

constexpr Color kLightText{1, 0.97f, 0.88f, 1};
constexpr Color kTextShadow{0.05f, 0.15f, 0.2f, 0.8f};

// Where the boost and progress labels wait for the menus; hidden.
constexpr UiPlace kHiddenLabel{{0.5f, 0}, {0, 40}, {120, 40}};
// These become the objects' names, not their texts.
constexpr const char* kProgressLabels[] = {"Lifes", "Gems", "5BallsBoost", "ColorBallBoost",
                                           "FireBallBoost"};

// Puts a styled text on a box that already has its place, and returns it so that the caller can
// still set the alignment.
Text* AddLabel(GameObject& box, const std::string& text, int fontSize) {
  auto* label = box.AddComponent<Text>();
  label->SetText(text);
  label->SetFontSize(fontSize);
  StyleLabel(*label, kLightText, kTextShadow);
  return label;
}

// A grey star with its gold twin on top, hidden until the score reaches it.
Ref<GameObject> AddMarker(const std::string& name, GameObject& bar, Vec2 at, float size) {
  Image* off = CreateImage(name, bar, "star_off", {{0.5f, 0.5f}, at, {size, size}});
  off->raycastTarget = false;
  // A child of the grey star, so it goes along wherever the marker is moved.
  Image* on = CreateImage("Lit", off->gameObject(), "star_on", {{0.5f, 0.5f}, {}, {size, size}});
  on->raycastTarget = false;
  on->gameObject().SetActive(false);
  // The gold twin is returned, not the grey star, so a caller that switches the result on or off
  // leaves the grey one in view.
  return &on->gameObject();
}

}  // namespace

namespace GameHud {

void BuildStrip(GameObject& canvas) {
  Image* strip = CreateImage("HudStrip", canvas, "hud_strip", kStrip);
  strip->color = kStripTint;
  // A finger may aim at the top of a tall field from up here.
  strip->raycastTarget = false;
}

std::array<Ref<GameObject>, 3> BuildScoreBar(GameObject& canvas) {
  GameObject* bar = CreateUiObject("ProgressBar", canvas, kBar);
  bar->AddComponent<Image>()->sprite = "bar_back";
  bar->GetComponent<Image>()->raycastTarget = false;
  auto* slider = bar->AddComponent<Slider>();
  // The slider only displays the score; the player must not be able to drag it.
  slider->interactable = false;
  GameObject* fill = CreateUiObject("Fill", *bar, {});
  auto* fillRect = fill->GetComponent<RectTransform>();
  // Both x anchors at 0 and no extra size give the fill the bar's full height but no width of its
  // own; the width comes from the slider, which drives it through fillRect.
  fillRect->anchorMin = {0, 0};
  fillRect->anchorMax = {0, 1};
  fillRect->sizeDelta = {0, 0};
  Image* fillImage = fill->AddComponent<Image>();
  fillImage->sprite = "bar_fill";
  fillImage->raycastTarget = false;
  slider->fillRect = fillRect;
  // The scene data's value is a full bar.
  slider->SetValueWithoutNotify(1);
  std::array<Ref<GameObject>, 3> stars;
  // The first two markers start at the bar's centre, under names that ProgressBarScript defines.
  // The third stands at the right end, 220 / 2 = 110 from the centre.
  stars[0] = AddMarker(ProgressBarScript::kFirstMarker, *bar, {}, kMarkerSize);
  stars[1] = AddMarker(ProgressBarScript::kSecondMarker, *bar, {}, kMarkerSize);
  stars[2] = AddMarker("Star3", *bar, {kBar.size.x / 2, 0}, kEndStarSize);
  // Added once the slider, the fill and the markers are in place, so they are there when the
  // script starts.
  bar->AddComponent<ProgressBarScript>();
  return stars;
}

void BuildLevelNumber(GameObject& canvas) {
  GameObject* caption = CreateUiObject("LevelCaption", canvas, kLevelLabel);
  Text* text = AddLabel(*caption, Texts::Get("level.caption"), kLevelFontSize);
  text->alignment = TextAnchor::MiddleLeft;
  GameObject* number = CreateUiObject("Level", *caption, {{0, 0.5f}, {150, 0}, {100, 40}});
  AddLabel(*number, "", kLevelFontSize)->alignment = TextAnchor::MiddleLeft;
  number->AddComponent<Counter>();
}

void BuildTarget(GameObject& canvas) {
  // The counter's place is kept in world units; times 90 it becomes pixels from the canvas centre,
  // so 2 units to the right are 180 pixels. The icon matches the world spot only while the canvas
  // centre shows the world's origin.
  const Vec3 at = mainscript::kTargetCounterPos * kPixelsPerUnit;
  Image* icon = CreateImage("TargetIcon", canvas, "target_star",
                            {{0.5f, 0.5f}, {at.x, at.y}, kTargetIconSize});
  icon->raycastTarget = false;
  icon->gameObject().AddComponent<TargetIcon>()->targets = {"target_star", "target_chicken",
                                                            "target_animal"};
  GameObject* description = CreateUiObject("TargetDescription", canvas, kDescription);
  AddLabel(*description, "", kDescriptionFontSize);
  description->AddComponent<Counter>();
}

void BuildProgressLabels(GameObject& canvas) {
  GameObject* holder = CreateUiObject("ProgressLabels", canvas, kHiddenLabel);
  for (const char* name : kProgressLabels) {
    GameObject* box = CreateUiObject(name, *holder, {});
    AddLabel(*box, "", kLevelFontSize);
    box->AddComponent<Counter>();
  }
  // Only the holder is switched off, which hides the labels under it, so activating the holder
  // alone brings them all back.
  holder->SetActive(false);
}

}  // namespace GameHud
