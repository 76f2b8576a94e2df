/*
 * Assembles the pop-up panels and the widgets inside them. CreatePanel makes a hidden root with
 * its controller and opening clip, CreateCard puts the card on it, and the Build functions fill
 * that card and connect its buttons to the controller. Activating the root later starts the clip,
 * which scales the card and leaves the dimmer alone. Handlers hold a Ref to their controller and
 * test it before using it. Object names matter as much as pointers here, since the clip,
 * RaisePanels and the counters rely on them.
 */
#include "scenes/PanelKit.h"

#include <array>
#include <cassert>
#include <cmath>
#include <utility>
#include <vector>

#include "field/Counter.h"
#include "menus/AnimationManager.h"
#include "menus/Language.h"
#include "menus/Tutorial.h"
#include "platform/Animation.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/Texts.h"
#include "progress/LIFESAddCounter.h"
#include "scenes/PanelOpening.h"
#include "sound/SoundBase.h"
#include "vocabulary/PanelNames.h"

using namespace platform;

namespace panel_kit {

namespace {

// --- Tuning: canvas reference pixels (720 x 1280) and seconds ---
constexpr Color kDimmer{0, 0, 0, 0.55f};
// Used both as the clip's length and to turn its time into the range 0 to 1, so changing it alters
// the speed but not the shape of the motion.
constexpr float kOpenTime = 0.25f;
constexpr float kOpenFromScale = 0.6f;
constexpr float kTitleFromTop = 95;
constexpr Vec2 kTitleSize{460, 90};
constexpr int kTitleFontSize = 52;
constexpr int kButtonFontSize = 44;
constexpr float kButtonLift = 5;
constexpr Vec2 kCloseSize{84, 84};
constexpr Vec2 kCloseInset{-30, -30};
constexpr float kIconShare = 0.55f;

constexpr Vec2 kSettingsCard{520, 660};
constexpr Vec2 kPauseCard{520, 700};
// The switches are 150 wide and their offsets 220 apart, so 70 pixels stay free between them.
constexpr std::array<float, 2> kSwitchX{-110, 110};
// The pause card is taller, to hold resume and menu under the switches.
constexpr float kSwitchY = 60;
constexpr float kPauseSwitchY = 140;
constexpr Vec2 kSwitchSize{150, 150};
constexpr int kCaptionFontSize = 32;
constexpr UiPlace kResumeButton{{0.5f, 0}, {0, 250}, {300, 116}};
// Sits 140 below the resume button; both are 116 high, which leaves a gap of 24.
constexpr UiPlace kMenuButton{{0.5f, 0}, {0, 110}, {300, 116}};
// Under the switches of the settings card: the language, named in itself.
constexpr UiPlace kLanguageCaption{{0.5f, 0.5f}, {0, -135}, {400, 50}};
constexpr UiPlace kLanguageButton{{0.5f, 0.5f}, {0, -225}, {380, 100}};

// Tall enough for the line under the title that says why the shop opened.
constexpr Vec2 kGemsCard{580, 840};
struct PackLook {
  const char* name;
  const char* count;
  Vec2 position;
};
// Gems per watched video: a full set of lives costs 10, the continue 12.
constexpr std::array<PackLook, 4> kPacks{{{"Pack1", "x 4", {-130, 110}},
                                          {"Pack2", "x 6", {130, 110}},
                                          {"Pack3", "x 8", {-130, -150}},
                                          {"Pack4", "x 10", {130, -150}}}};
// Columns and rows in kPacks are both 260 apart, so plates of 230 leave 30 pixels between
// neighbours. A larger plate needs wider positions as well.
constexpr Vec2 kPackSize{230, 230};

constexpr Vec2 kLivesCard{540, 640};
constexpr UiPlace kGemBalance{{0, 1}, {110, -40}, {170, 64}};
constexpr UiPlace kGemBalanceIcon{{0, 0.5f}, {30, 0}, {48, 48}};
constexpr UiPlace kGemBalanceCount{{0, 0.5f}, {105, 0}, {100, 56}};
constexpr int kGemBalanceFontSize = 38;
constexpr UiPlace kShortOfGems{{0.5f, 1}, {0, -180}, {500, 50}};
// Kept as text because it goes straight into the "Price" label of the refill button; BuyLife is
// handed the button's object and no number.
constexpr const char* kLifePrice = "10";

constexpr Vec2 kTutorialCard{620, 800};
constexpr UiPlace kTutorialPicture{{0.5f, 1}, {0, -330}, {480, 320}};
constexpr UiPlace kTutorialText{{0.5f, 1}, {0, -560}, {520, 140}};
constexpr UiPlace kTutorialButton{{0.5f, 0}, {0, 100}, {300, 116}};
// Beside the picture, half over the card's edges.
constexpr UiPlace kTutorialPrevious{{0, 1}, {30, -330}, {84, 84}};
// Both arrows use the picture's -330, so move all three together to keep them in line.
constexpr UiPlace kTutorialNext{{1, 1}, {-30, -330}, {84, 84}};

// Grows the card in with a small overshoot.
AnimationClip OpeningClip() {
  AnimationClip clip;
  clip.length = kOpenTime;
  clip.endEvent = "OnFinished";
  clip.sample = [](GameObject& panel, float t) {
    // Looked up by name on each sample, since the clip is made before the card exists. A panel
    // without a child of this name opens without the growth.
    Transform* card = panel.transform().Find(panel_names::kImage);
    if (!card) return;
    const float x = t / kOpenTime;
    const float overshoot = 1.70158f;
    // A cubic that starts at 0, runs past 1 and settles on exactly 1. At x = 0.5 it gives 1 -
    // 0.338 + 0.425 = 1.088, and it peaks at about 1.1 near x = 0.58.
    const float eased =
        1 + (overshoot + 1) * std::pow(x - 1, 3.0f) + overshoot * std::pow(x - 1, 2.0f);
    // Maps the eased value from the starting scale to full size: 0 gives 0.6, 1.088 gives about
    // 1.035, the peak of 1.1 gives 1.04, and 1 gives 1.
    const float scale = kOpenFromScale + (1 - kOpenFromScale) * eased;
    card->SetLocalScale({scale, scale, 1});
  };
  return clip;
}

}  // namespace

// ===========================================================================
// [SECTION] Builders
// ===========================================================================

AnimationManager* CreatePanel(const std::string& name, GameObject& canvas) {
  GameObject* root = GameObject::Create(name, &canvas.transform());
  root->AddComponent<RectTransform>()->Stretch();
  root->AddComponent<Image>()->color = kDimmer;
  // Registered under the name that PanelOpening plays, and before that component is added, so the
  // clip is there when the panel is first shown.
  root->AddComponent<Animation>()->AddClip(PanelOpening::kClip, OpeningClip());
  root->AddComponent<PanelOpening>();
  auto* controller = root->AddComponent<AnimationManager>();
  // Hidden before the caller adds anything, so the card and its buttons are built under an
  // inactive root and appear together when it is activated.
  root->SetActive(false);
  return controller;
}

GameObject* CreateCard(GameObject& panel, const std::string& title, Vec2 size) {
  // The name is the one the opening clip searches for; renaming the card here alone would stop it
  // from growing in.
  Image* card =
      CreateImage(std::string(panel_names::kImage), panel, "panel", {{0.5f, 0.5f}, {0, 0}, size});
  // CreateLabel takes no place of its own, so the title gets a sized box near the card's top and
  // the label goes inside that.
  GameObject* heading =
      CreateUiObject("Title", card->gameObject(), {{0.5f, 1}, {0, -kTitleFromTop}, kTitleSize});
  StyleLabel(*CreateLabel("Label", *heading, title, kTitleFontSize), kTitleColor, Color::Clear());
  return &card->gameObject();
}

Button* CreateTextButton(const std::string& name, GameObject& parent, const std::string& sprite,
                         const UiPlace& place, const std::string& text,
                         std::function<void()> onClick) {
  Button* button = CreateButton(name, parent, sprite, place, std::move(onClick));
  Text* label = CreateLabel("Label", button->gameObject(), text, kButtonFontSize, kButtonLift);
  StyleLabel(*label, kLightText, kTextShadow);
  return button;
}

Button* CreateIconButton(const std::string& name, GameObject& parent, const std::string& icon,
                         const UiPlace& place, std::function<void()> onClick) {
  Button* button = CreateButton(name, parent, "button_round", place, std::move(onClick));
  // The icon scales with its button: a close button of 84 gets an icon of 46.2, a switch of 150
  // one of 82.5.
  const Vec2 iconSize{place.size.x * kIconShare, place.size.y * kIconShare};
  Image* picture =
      CreateImage("Icon", button->gameObject(), icon, {{0.5f, 0.5f}, {0, 3}, iconSize});
  // The icon lies on top of the button, so it must not catch the pointer in the button's place.
  picture->raycastTarget = false;
  return button;
}

Button* CreateCloseButton(GameObject& card, AnimationManager& panel) {
  Ref<AnimationManager> closes = &panel;
  Button* close =
      CreateIconButton("Close", card, "icon_close", {{1, 1}, kCloseInset, kCloseSize}, [closes] {
        if (closes) closes->CloseMenu();
      });
  // Overwrites any back button set earlier. Panels that register a different one, such as the
  // tutorial with "GotIt", do not call this builder.
  panel.backButton = close;
  return close;
}

void CreateGemBalance(GameObject& card) {
  Image* plate = CreateImage("GemBalance", card, "plate_small", kGemBalance);
  plate->raycastTarget = false;
  CreateImage("Gem", plate->gameObject(), "gem", kGemBalanceIcon)->raycastTarget = false;
  CreateCounterText("Gems", plate->gameObject(), kGemBalanceCount, kGemBalanceFontSize,
                    kTitleColor);
}

Button* CreatePriceButton(const std::string& name, GameObject& parent, const UiPlace& place,
                          const std::string& price, std::function<void()> onClick) {
  Button* button = CreateButton(name, parent, "button_play", place, std::move(onClick));
  CreateImage("Gem", button->gameObject(), "gem", {{0.5f, 0.5f}, {-50, 4}, {64, 64}})
      ->raycastTarget = false;
  Text* label = CreateText("Price", button->gameObject(), {{0.5f, 0.5f}, {30, 4}, {120, 70}}, price,
                           48, kLightText);
  // CreateText styles its text with a clear shadow, so the shadow has to be set after that call.
  label->shadowColor = kTextShadow;
  return button;
}

Text* CreateText(const std::string& name, GameObject& parent, const UiPlace& place,
                 const std::string& text, int fontSize, Color color) {
  // The text sits on the named object itself, where the shops read their numbers.
  GameObject* box = CreateUiObject(name, parent, place);
  auto* label = box->AddComponent<Text>();
  label->SetText(text);
  label->SetFontSize(fontSize);
  StyleLabel(*label, color, Color::Clear());
  // Wrapping is on by default for texts made here; a caller that needs a single line turns it off
  // on the returned text, as the gems shop does.
  label->wrap = true;
  return label;
}

Text* CreateCounterText(const std::string& name, GameObject& parent, const UiPlace& place,
                        int fontSize, Color color) {
  GameObject* box = CreateUiObject(name, parent, place);
  auto* text = box->AddComponent<Text>();
  text->SetFontSize(fontSize);
  StyleLabel(*text, color, Color::Clear());
  // The text is left empty here for the counter to fill. The counter is given no argument, so the
  // name of the object is what selects the value, and it must be spelled as the counter expects.
  box->AddComponent<Counter>();
  return text;
}

void CreateStarRow(GameObject& card, float y, float spacing, float size) {
  // The (i - 1) offset centres the row for three stars. With y = -200, spacing 100 and size 100,
  // they land at x = -100, 0 and 100, the middle one at y = -180 with size 115. Another count
  // would need a new formula.
  for (int i = 0; i < AnimationManager::kStarImages; ++i) {
    const std::string number = std::to_string(i + 1);
    // The middle star sits a little higher and larger.
    const bool middle = i == 1;
    const UiPlace place{{0.5f, 1},
                        {(i - 1) * spacing, y + (middle ? 20.0f : 0.0f)},
                        {middle ? size * 1.15f : size, middle ? size * 1.15f : size}};
    CreateImage("StarSlot" + number, card, "star_off", place)->raycastTarget = false;
    // Created after its slot at the same place, so the gold star covers the grey one once it is
    // activated.
    Image* star = CreateImage("Star" + number, card, "star_on", place);
    star->raycastTarget = false;
    star->gameObject().SetActive(false);
  }
}

void RaisePanels() {
  GameObject* canvas = Engine::Get().Find(panel_names::kCanvas);
  assert(canvas && "the scene builds its panels' \"Canvas\" first");
  // Collected first, because re-parenting changes the list of children that the loop above would
  // still be walking.
  std::vector<GameObject*> panels;
  for (GameObject* child : canvas->transform().children()) {
    // CreatePanel puts a PanelOpening on each root, which makes it the mark of a panel. Children
    // a, P1, b, P2 end up as a, b, P1, P2.
    if (child->GetComponent<PanelOpening>()) panels.push_back(child);
  }
  // Taken off and put back last, in their own order.
  for (GameObject* panel : panels) panel->transform().SetParent(&canvas->transform(), false);
}

// ===========================================================================
// [SECTION] Shared panels
// ===========================================================================

namespace {

// A switch button "Sound" or "Music" with its crossed-out overlay "<name>Off".
void CreateSwitch(GameObject& card, AnimationManager& panel, const std::string& name,
                  const std::string& caption, const std::string& icon, Vec2 at,
                  void (AnimationManager::*toggle)(GameObject*)) {
  Ref<AnimationManager> owner = &panel;
  // The handler stays empty until the overlay exists, as the overlay is a child of this button and
  // the handler has to pass it on.
  Button* button = CreateIconButton(name, card, icon, {{0.5f, 0.5f}, at, kSwitchSize}, {});
  Image* off = CreateImage(name + "Off", button->gameObject(), "icon_off",
                           {{0.5f, 0.5f}, {0, 3}, {kSwitchSize.x * 0.8f, kSwitchSize.y * 0.8f}});
  off->raycastTarget = false;
  // The switch starts out looking switched on; the overlay is what the toggle method receives when
  // the button is clicked.
  off->gameObject().SetActive(false);
  Ref<GameObject> overlay = &off->gameObject();
  button->onClick = [owner, overlay, toggle] {
    if (owner && overlay) ((*owner).*toggle)(overlay.get());
  };
  // The caption belongs to the card, not the button. Both switches add a child with this same
  // name, so a search by name cannot tell them apart.
  CreateText("Caption", card, {{0.5f, 0.5f}, {at.x, at.y - 105}, {200, 50}}, caption,
             kCaptionFontSize, kBodyColor);
}

// The language button names the language in itself and moves on to the next.
void BuildLanguageChoice(GameObject& card, Ref<AnimationManager> owner) {
  CreateText("LanguageCaption", card, kLanguageCaption, Texts::Get("settings.language"),
             kCaptionFontSize, kBodyColor);
  CreateTextButton("Language", card, "button_plain", kLanguageButton, Texts::Get("@name"), [owner] {
    if (owner) owner->PlaySoundButton();
    // Runs even if the controller is gone; the click sound alone depends on it.
    Language::PickNext();
  });
}

}  // namespace

void BuildSettings(const std::string& name, GameObject& canvas, bool inLevel) {
  AnimationManager* panel = CreatePanel(name, canvas);
  GameObject* card =
      CreateCard(panel->gameObject(), Texts::Get(inLevel ? "pause.title" : "settings.title"),
                 inLevel ? kPauseCard : kSettingsCard);
  // Both variants share the switches and the cross; the taller pause card moves the switches from
  // 60 up to 140 to make room for its two buttons.
  const float y = inLevel ? kPauseSwitchY : kSwitchY;
  CreateSwitch(*card, *panel, "Sound", Texts::Get("settings.sound"), "icon_sound", {kSwitchX[0], y},
               &AnimationManager::SoundOff);
  CreateSwitch(*card, *panel, "Music", Texts::Get("settings.music"), "icon_music", {kSwitchX[1], y},
               &AnimationManager::MusicOff);
  CreateCloseButton(*card, *panel);
  Ref<AnimationManager> owner = panel;
  // The menu's version ends here with the language choice, so the resume and quit buttons exist
  // just in a level.
  if (!inLevel) {
    BuildLanguageChoice(*card, owner);
    // Checked after the card is complete, so a panel that is reopened at once already has all its
    // contents.
    if (Language::TakeSettingsReopen()) panel->gameObject().SetActive(true);
    return;
  }
  // Does the same as the cross: both go through CloseMenu.
  CreateTextButton("Resume", *card, "button_play", kResumeButton, Texts::Get("pause.resume"),
                   [owner] {
                     if (owner) owner->CloseMenu();
                   });
  CreateTextButton("Quit", *card, "button_plain", kMenuButton, Texts::Get("pause.menu"), [owner] {
    if (!owner) return;
    owner->PlaySoundButton();
    owner->Quit();
  });
}

void BuildGemsShop(GameObject& canvas) {
  AnimationManager* panel = CreatePanel(std::string(panel_names::kGemsShop), canvas);
  GameObject* card = CreateCard(panel->gameObject(), Texts::Get("gems.title"), kGemsCard);
  Ref<AnimationManager> owner = panel;
  for (const PackLook& look : kPacks) {
    // Built without a handler first, because the handler must hand over this button's own object.
    Button* pack =
        CreateButton(look.name, *card, "pack_plate", {{0.5f, 0.5f}, look.position, kPackSize}, {});
    Ref<GameObject> packRef = &pack->gameObject();
    pack->onClick = [owner, packRef] {
      // No amount is passed. Buy gets the pack's object, so its name and its "Count" child are
      // what set one pack apart from another; change them with care.
      if (owner && packRef) owner->Buy(packRef.get());
    };
    CreateImage("Gem", pack->gameObject(), "gem", {{0.5f, 0.5f}, {0, 30}, {110, 110}})
        ->raycastTarget = false;
    CreateText("Count", pack->gameObject(), {{0.5f, 0.5f}, {0, -60}, {200, 60}}, look.count, 42,
               kTitleColor);
  }
  CreateText("Hint", *card, {{0.5f, 0}, {0, 80}, {500, 60}}, Texts::Get("gems.hint"), 30,
             kBodyColor);
  // Shown when a price the player cannot pay opened the shop.
  Text* shortOfGems = CreateText("ShortOfGems", *card, kShortOfGems, "", 30, kWarningColor);
  // Undoes the wrapping set by CreateText, so the message stays on one line in its 50 pixel high
  // box.
  shortOfGems->wrap = false;
  // Starts empty and hidden; whoever shows it has to set the text as well as activate the object.
  shortOfGems->gameObject().SetActive(false);
  CreateGemBalance(*card);
  CreateCloseButton(*card, *panel);
}

void BuildLiveShop(GameObject& canvas) {
  AnimationManager* panel = CreatePanel(std::string(panel_names::kLiveShop), canvas);
  GameObject* card = CreateCard(panel->gameObject(), Texts::Get("lives.title"), kLivesCard);
  CreateImage("Heart", *card, "heart", {{0.5f, 1}, {-70, -230}, {130, 130}})->raycastTarget = false;
  CreateCounterText("Lifes", *card, {{0.5f, 1}, {70, -230}, {140, 90}}, 72, kScoreColor);
  CreateText("NextLife", *card, {{0.5f, 1}, {0, -340}, {440, 50}}, Texts::Get("lives.next"), 32,
             kBodyColor);
  // Put together by hand instead of with CreateCounterText, because this text is driven by a
  // LIFESAddCounter and must not get a Counter too.
  GameObject* timer = CreateUiObject("LifeTimer", *card, {{0.5f, 1}, {0, -395}, {300, 60}});
  auto* timerText = timer->AddComponent<Text>();
  timerText->SetFontSize(48);
  StyleLabel(*timerText, kTitleColor, Color::Clear());
  timer->AddComponent<LIFESAddCounter>();
  Ref<AnimationManager> owner = panel;
  Button* offer =
      CreatePriceButton("Refill", *card, {{0.5f, 0}, {0, 110}, {320, 116}}, kLifePrice, {});
  Ref<GameObject> offerRef = &offer->gameObject();
  // Set after creation for the same reason as the packs: BuyLife needs the button's own object.
  offer->onClick = [owner, offerRef] {
    if (owner && offerRef) owner->BuyLife(offerRef.get());
  };
  CreateGemBalance(*card);
  CreateCloseButton(*card, *panel);
}

void BuildTutorial(GameObject& canvas) {
  AnimationManager* panel = CreatePanel(std::string(panel_names::kTutorial), canvas);
  GameObject* card = CreateCard(panel->gameObject(), Texts::Get("tutorial.title"), kTutorialCard);
  // The page logic sits on the panel's root, while the picture, text and arrows it works with live
  // on the card and are handed to it one by one below.
  auto* pages = panel->gameObject().AddComponent<Tutorial>();
  pages->UseDefaultPages();
  Image* picture = CreateImage("Picture", *card, "pre_tutorial", kTutorialPicture);
  // Keeps a page's proportions inside the 480 x 320 box instead of stretching it to fit.
  picture->preserveAspect = true;
  picture->raycastTarget = false;
  pages->picture = picture;
  // Created empty, as the text belongs to the page being shown and is set through this pointer.
  pages->label = CreateText("Text", *card, kTutorialText, "", 34, kBodyColor);
  Ref<Tutorial> book = pages;
  // Tutorial is given the arrows as objects rather than buttons, so it can reach each one as a
  // whole.
  pages->previousButton =
      &CreateIconButton("HelpPrevious", *card, "icon_arrow_left", kTutorialPrevious, [book] {
         if (book) book->PreviousPage();
       })->gameObject();
  pages->nextButton =
      &CreateIconButton("HelpNext", *card, "icon_arrow_right", kTutorialNext, [book] {
         if (!book) return;
         SoundBase::Play(&SoundBase::click);
         book->NextPage();
       })->gameObject();
  Ref<AnimationManager> owner = panel;
  // This button also serves as the panel's back button, so both ways out run the same steps.
  panel->backButton = CreateTextButton("GotIt", *card, "button_play", kTutorialButton,
                                       Texts::Get("tutorial.got_it"), [owner] {
                                         if (!owner) return;
                                         owner->PlaySoundButton();
                                         owner->PlayTutorial();
                                         SoundBase::Play(&SoundBase::swish, 1);
                                         // Hides the panel directly instead of through CloseMenu.
                                         // It comes last, so the calls above still run on an
                                         // active controller.
                                         owner->gameObject().SetActive(false);
                                       });
}

void BuildMusic(const std::string& clip) {
  // Created without a parent, so the music is not part of the canvas.
  GameObject* music = GameObject::Create(std::string(panel_names::kMusic));
  auto* source = music->AddComponent<AudioSource>();
  source->clip = clip;
  source->loop = true;
  // Called after the clip and the loop flag are set, so playback starts with both in place.
  source->Play();
}

}  // namespace panel_kit
