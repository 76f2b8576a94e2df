// The canvas UI as a player meets it: taps on buttons, drags on sliders,
// what covers what, and labels that rasterise only when they change.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/UI.h"
#include "platform/UiSystem.h"
#include "platform/headless/HeadlessBackend.h"

using namespace platform;

namespace {

// A corner of the screen that no element in these tests covers, so a press here hits nothing.
constexpr Vec2 kOutside{5, 5};

// A canvas with one button on a headless screen, with helpers that act as the player's finger.
// Members are initialised from top to bottom, and the order matters: the engine takes the backend,
// and the canvas and button are created once the engine exists. It is not a GoogleTest class
// itself, so plain and parameterised fixtures can both inherit it and the arranging functions can
// take it by reference.
struct UiFixture {
  HeadlessBackend backend{450, 800};
  Engine engine{backend};
  GameObject* canvas = MakeCanvas("Canvas", 0);
  int clicks = 0;
  Button* button = MakeButton("Button", *canvas, {0, 0}, {200, 100});

  static GameObject* MakeCanvas(const std::string& name, int sortingOrder) {
    GameObject* o = GameObject::Create(name);
    o->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return o;
  }
  // Position and size are in the canvas's reference pixels, not screen pixels. With the anchors
  // left as they are, {0, 0} is the parent's centre.
  static RectTransform* MakeRect(const std::string& name, GameObject& parent, Vec2 at, Vec2 size) {
    auto* rect = GameObject::Create(name, &parent.transform())->AddComponent<RectTransform>();
    rect->anchoredPosition = at;
    rect->sizeDelta = size;
    return rect;
  }
  static Image* MakeImage(const std::string& name, GameObject& parent, Vec2 at, Vec2 size) {
    return MakeRect(name, parent, at, size)->gameObject().AddComponent<Image>();
  }
  Button* MakeButton(const std::string& name, GameObject& parent, Vec2 at, Vec2 size) {
    Image* image = MakeImage(name, parent, at, size);
    auto* made = image->gameObject().AddComponent<Button>();
    // Captures the fixture's address, so the fixture must stay where it is while the button lives.
    // Buttons share the one counter unless a test gives them another handler.
    made->onClick = [this] { ++clicks; };
    return made;
  }
  // In screen pixels, ready for Press and Move. It works from the rect alone, so a test may ask it
  // about an inactive object too.
  static Vec2 CentreOf(const Component& c) {
    return c.GetComponent<RectTransform>()->ScreenRect().center();
  }
  // Queues the input and runs one frame, since the UI reacts to the pointer during Step. Move and
  // Release do the same, so each call is a frame of its own.
  void Press(Vec2 at) {
    backend.PressAt(at);
    engine.Step();
  }
  void Move(Vec2 at) {
    backend.MoveTo(at);
    engine.Step();
  }
  void Release(Vec2 at) {
    backend.ReleaseAt(at);
    engine.Step();
  }
};

class UiTest : public UiFixture, public ::testing::Test {};

// --- Clicks ---------------------------------------------------------------

using Arrange = std::function<void(UiFixture&, Button&)>;

struct ClickCase {
  const char* name;
  Arrange before;     // before the press; empty: nothing
  Arrange whileHeld;  // between press and release; empty: nothing
  bool pressOver;
  bool releaseOver;
  int clicks;
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class UiButtonClick : public UiFixture, public ::testing::TestWithParam<ClickCase> {};

// A later sibling with the button's rect, drawn over it.
Arrange Cover(bool raycastTarget) {
  // The flag is captured by value because the returned function runs long after Cover has
  // returned.
  return [raycastTarget](UiFixture& f, Button& b) {
    auto* rect = b.GetComponent<RectTransform>();
    auto* cover =
        GameObject::Create("Cover", &f.canvas->transform())->AddComponent<RectTransform>();
    cover->anchoredPosition = rect->anchoredPosition;
    cover->sizeDelta = rect->sizeDelta;
    cover->gameObject().AddComponent<Image>()->raycastTarget = raycastTarget;
  };
}

void Deactivate(UiFixture&, Button& b) { b.gameObject().SetActive(false); }

// Each row gives a name, what happens before the press and while it is held, whether the press and
// the release are over the button, and the clicks expected.
const ClickCase kClickCases[] = {
    {"PressAndReleaseOverIt", nullptr, nullptr, true, true, 1},
    {"ReleasedOutside", nullptr, nullptr, true, false, 0},
    {"PressedOutsideReleasedOverIt", nullptr, nullptr, false, true, 0},
    {"Inactive", Deactivate, nullptr, true, true, 0},
    {"InactiveParent", [](UiFixture& f, Button&) { f.canvas->SetActive(false); }, nullptr, true,
     true, 0},
    {"NotInteractable", [](UiFixture&, Button& b) { b.interactable = false; }, nullptr, true, true,
     0},
    {"CanvasDisabled",
     [](UiFixture& f, Button&) { f.canvas->GetComponent<Canvas>()->enabled = false; }, nullptr,
     true, true, 0},
    {"DeactivatedWhileHeld", nullptr, Deactivate, true, true, 0},
    {"UnderARaycastImage", Cover(true), nullptr, true, true, 0},
    {"UnderADecorationImage", Cover(false), nullptr, true, true, 1},
    {"SlidOffAndBackWhileHeld", nullptr,
     [](UiFixture& f, Button& b) {
       // Leaving the button does not cancel the press. Only the place of the release counts,
       // unlike in ReleasedOutside, where the pointer never comes back.
       f.Move(kOutside);
       f.Move(UiFixture::CentreOf(b));
     },
     true, true, 1},
};

TEST_P(UiButtonClick, FiresOnlyForAPressAndReleaseOverAClickableButton) {
  const ClickCase& c = GetParam();
  // Taken before anything is arranged, so a hidden or disabled button is tapped where it stood.
  Vec2 over = CentreOf(*button);
  // A nullptr in the table makes an empty std::function, and calling one throws.
  if (c.before) c.before(*this, *button);
  Press(c.pressOver ? over : kOutside);
  if (c.whileHeld) c.whileHeld(*this, *button);
  Release(c.releaseOver ? over : kOutside);
  EXPECT_EQ(clicks, c.clicks);
}

INSTANTIATE_TEST_SUITE_P(Ui, UiButtonClick, ::testing::ValuesIn(kClickCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(UiTest, OneTapIsOneClickHoweverManyFramesFollow) {
  Vec2 over = CentreOf(*button);
  Press(over);
  EXPECT_EQ(clicks, 0) << "a press alone is not a click";
  Release(over);
  // Frames without new input must not report the same release again.
  engine.RunFrames(10);
  EXPECT_EQ(clicks, 1);
  Press(over);
  Release(over);
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiTest, APressAndReleaseInOneFrameStillClicks) {
  Vec2 over = CentreOf(*button);
  // Both events arrive before the single Step, as in a tap shorter than a frame, so the press has
  // to count though the pointer is already up again.
  backend.PressAt(over);
  backend.ReleaseAt(over);
  engine.Step();
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, AHeldButtonLooksDarkerOnlyWhileThePointerIsOverIt) {
  Vec2 over = CentreOf(*button);
  EXPECT_EQ(button->tint(), Color::White());
  Press(over);
  EXPECT_TRUE(button->isPressed());
  EXPECT_LT(button->tint().r, 1.0f);
  Move(kOutside);
  // isPressed means held and over the button, not merely held. The press itself lives on, so
  // coming back makes it true again without a new press.
  EXPECT_FALSE(button->isPressed());
  Move(over);
  EXPECT_TRUE(button->isPressed());
  Release(over);
  EXPECT_FALSE(button->isPressed());
  EXPECT_EQ(button->tint(), Color::White());
}

TEST_F(UiTest, AHandlerThatRebindsItselfFinishesItsCall) {
  int later = 0;
  button->onClick = [&] {
    std::string stillHere = "captured";
    // Assigning onClick replaces the function that is running, and the next line still uses what
    // that function captured. The caller must therefore keep the running handler alive until it
    // returns. The first tap adds the 8 letters of "captured"; the second runs the new handler
    // once.
    button->onClick = [&] { ++later; };
    clicks += static_cast<int>(stillHere.size());
  };
  Vec2 over = CentreOf(*button);
  Press(over);
  Release(over);
  Press(over);
  Release(over);
  EXPECT_EQ(clicks, 8);
  EXPECT_EQ(later, 1);
}

// --- What is on top -------------------------------------------------------

TEST_F(UiTest, ThePressGoesToTheTopmostElement) {
  int secondClicks = 0;
  Button* second = MakeButton("Second", *canvas, {50, 0}, {200, 100});
  second->onClick = [&] { ++secondClicks; };
  // The offset is in screen pixels, at 450 / 720 = 0.625 per reference pixel, so 40 is 64
  // reference pixels right of centre. That lies in both rects: the first spans -100 to 100, the
  // second -50 to 150.
  Vec2 overlap = CentreOf(*button) + Vec2{40, 0};
  EXPECT_EQ(engine.ui().TopmostAt(overlap), &second->gameObject()) << "later sibling is on top";

  Press(overlap);
  Release(overlap);
  EXPECT_EQ(secondClicks, 1);
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiTest, ACanvasWithAHigherSortOrderIsOnTopWhateverItsCreationOrder) {
  GameObject* low = MakeCanvas("Low", -1);
  Button* under = MakeButton("Under", *low, {0, 0}, {200, 100});
  GameObject* high = MakeCanvas("High", 5);
  Image* over = MakeImage("Over", *high, {0, 0}, {200, 100});
  Vec2 centre = CentreOf(*button);
  EXPECT_EQ(engine.ui().TopmostAt(centre), &over->gameObject());
  // High now sorts below both others (-5 against -1 and 0). No frame runs before the next check,
  // so the new order has to count at once.
  high->GetComponent<Canvas>()->sortingOrder = -5;
  EXPECT_EQ(engine.ui().TopmostAt(centre), &button->gameObject());
  button->gameObject().SetActive(false);
  high->SetActive(false);
  EXPECT_EQ(engine.ui().TopmostAt(centre), &under->gameObject());
}

TEST_F(UiTest, APressOnAnIconInsideAButtonClicksTheButton) {
  Image* icon = MakeImage("Icon", button->gameObject(), {0, 0}, {40, 40});
  Vec2 at = CentreOf(*icon);
  // If the icon were not on top, the press would reach the button directly and the test would not
  // show that a press on a child is passed up to it.
  ASSERT_EQ(engine.ui().TopmostAt(at), &icon->gameObject());
  Press(at);
  Release(at);
  EXPECT_EQ(clicks, 1);
}

struct OverCase {
  const char* what;
  // Changes the button as the case needs and returns the screen point to ask about.
  std::function<Vec2(UiFixture&, Button&)> arrange;
  bool over;
};

TEST_F(UiTest, ThePointerIsOverUiOnlyOnActiveElementsThatTakePresses) {
  const OverCase cases[] = {
      {"an active button", [](UiFixture&, Button& b) { return UiFixture::CentreOf(b); }, true},
      {"empty screen", [](UiFixture&, Button&) { return kOutside; }, false},
      {"an inactive button",
       [](UiFixture&, Button& b) {
         b.gameObject().SetActive(false);
         return UiFixture::CentreOf(b);
       },
       false},
      {"a decoration image",
       [](UiFixture&, Button& b) {
         b.enabled = false;
         b.GetComponent<Image>()->raycastTarget = false;
         return UiFixture::CentreOf(b);
       },
       false},
      {"a label only",
       [](UiFixture&, Button& b) {
         // With the button and its image switched off, the label is the only thing left to be hit
         // here.
         b.enabled = false;
         b.GetComponent<Image>()->enabled = false;
         b.gameObject().AddComponent<Text>()->SetText("hello");
         return UiFixture::CentreOf(b);
       },
       false},
  };
  for (const OverCase& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* fresh = MakeCanvas("Case", 0);
    // Placed 300 above the canvas centre, clear of the fixture's own active button, which would
    // otherwise make each answer true.
    Button* target = MakeButton("Target", *fresh, {0, 300}, {200, 100});
    Vec2 at = c.arrange(*this, *target);
    EXPECT_EQ(engine.ui().IsPointerOverUI(at), c.over);
    // UI::IsPointerOverUI takes no point and uses the pointer as the last frame saw it, so a frame
    // must run with the pointer there first.
    Move(at);
    EXPECT_EQ(UI::IsPointerOverUI(), c.over) << "through the latched pointer";
    // Gone at once, because the next case puts its target in the same place and must not find this
    // one there.
    DestroyImmediate(fresh);
  }
}

// --- Sliders --------------------------------------------------------------

TEST_F(UiTest, ASliderFollowsThePointerFromPressToRelease) {
  // The button sits at the canvas centre, where the track is about to go.
  button->gameObject().SetActive(false);
  RectTransform* track = MakeRect("Slider", *canvas, {0, 0}, {400, 40});
  auto* slider = track->gameObject().AddComponent<Slider>();
  RectTransform* fill = MakeRect("Fill", track->gameObject(), {0, 0}, {0, 0});
  slider->fillRect = fill;
  std::vector<float> seen;
  slider->onValueChanged = [&](float v) { seen.push_back(v); };
  Rect r = track->ScreenRect();
  // A point on the track's middle line, as a fraction of its width from the left edge.
  auto at = [&](float fraction) { return Vec2{r.x + r.width * fraction, r.center().y}; };

  Press(at(0.25f));
  EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
  Move(at(0.75f) + Vec2{0, 200});
  EXPECT_NEAR(slider->value(), 0.75f, 1e-4f) << "a drag may leave the track";
  // Twice the track's width from its left edge would be a value of 2, which is held to 1.
  Move({r.x + r.width * 2, r.center().y});
  EXPECT_FLOAT_EQ(slider->value(), 1.0f) << "clamped";
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 1.0f);
  // Let go at half the track, yet the value stays at 1: neither the release nor the move after it
  // sets the slider.
  Release(at(0.5f));
  Move(at(0.1f));
  EXPECT_FLOAT_EQ(slider->value(), 1.0f) << "no longer dragged";
  // One call for each change: 0.25, 0.75 and 1.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_FLOAT_EQ(seen.back(), 1.0f);
}

// --- Layout ---------------------------------------------------------------

TEST_F(UiTest, RectsFollowTheirParentsAnchorsPivotAndScale) {
  // The canvas is 720 x 1280 reference pixels on a 450 x 800 screen.
  const float s = 450.0f / 720.0f;
  RectTransform* panel = MakeRect("Panel", *canvas, {0, 100}, {400, 600});
  RectTransform* header = MakeRect("Header", panel->gameObject(), {0, -10}, {-40, 80});
  // The anchors span the panel's top edge, so sizeDelta.x is added to the panel's width, 400 - 40
  // = 360, while the equal y anchors make sizeDelta.y the height itself. With the pivot at the top
  // centre, the -10 puts the top edge at 1040 - 10 = 1030 and the bottom at 950.
  header->anchorMin = {0, 1};
  header->anchorMax = {1, 1};
  header->pivot = {0.5f, 1};
  // Panel: centre (360, 740), so x 160..560, y 440..1040. Header: 20 in from
  // each side, hanging 10 below the top, 80 tall.
  Rect expected{180 * s, 950 * s, 360 * s, 80 * s};
  Rect actual = header->ScreenRect();
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.width, expected.width, 1e-3f);
  EXPECT_NEAR(actual.height, expected.height, 1e-3f);

  // Half scale on the panel shrinks it and its children towards its centre.
  panel->transform().SetLocalScale({0.5f, 0.5f, 1});
  Rect half = header->ScreenRect();
  EXPECT_NEAR(half.width, expected.width / 2, 1e-3f);
  EXPECT_NEAR(half.center().x, 360 * s, 1e-3f);
  // The panel's centre stays at 740. Half its height shrinks from 300 to 150 and the header's gap
  // from 10 to 5, so the header's top edge is at 885 reference pixels.
  EXPECT_NEAR(half.y + half.height, (740 + 150 - 5) * s, 1e-3f);
}

// --- Labels ---------------------------------------------------------------

TEST_F(UiTest, ALabelIsDirtyOnlyWhenItsLookChanges) {
  Text* label = GameObject::Create("Label", &canvas->transform())->AddComponent<Text>();
  label->SetText("Score");
  label->SetFontSize(40);
  label->SetColor(Color::White());
  struct Change {
    const char* what;
    std::function<void(Text&)> apply;
    bool dirty;
  };
  // Applied in turn to one label, so each starts from what the last one left, and reordering them
  // can change which count as new. Alignment moves the text without changing its picture, so the
  // version stays.
  const Change changes[] = {
      {"the same text", [](Text& t) { t.SetText("Score"); }, false},
      {"new text", [](Text& t) { t.SetText("Score 10"); }, true},
      {"the same size", [](Text& t) { t.SetFontSize(40); }, false},
      {"a new size", [](Text& t) { t.SetFontSize(48); }, true},
      {"the same colour", [](Text& t) { t.SetColor(Color::White()); }, false},
      {"a new colour",
       [](Text& t) {
         // Still white; only the alpha differs, and that alone counts as a new look.
         t.SetColor({1, 1, 1, 0.5f});
       },
       true},
      {"bold", [](Text& t) { t.SetBold(true); }, true},
      {"alignment only", [](Text& t) { t.alignment = TextAnchor::UpperLeft; }, false},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    uint64_t before = label->version();
    c.apply(*label);
    // Frames run before the comparison, so a version that rose without any change would be caught
    // as well.
    engine.RunFrames(3);
    EXPECT_EQ(label->version() != before, c.dirty);
  }
}

}  // namespace
