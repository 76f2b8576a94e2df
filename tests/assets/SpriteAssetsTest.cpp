// Every sprite the game loads must exist and stay within what SDL_image's built-in SVG
// rasteriser (nanosvg) draws: no text, filters, masks, clip paths, <use>, CSS or images,
// and gradient geometry written the way nanosvg understands it.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <regex>
#include <string>

namespace {

struct SpriteCase {
  const char* file;
  int width;
  int height;
};

void PrintTo(const SpriteCase& sprite, std::ostream* os) { *os << sprite.file; }

const SpriteCase kSprites[] = {
    {"ball_blue.svg", 256, 256},
    {"ball_green.svg", 256, 256},
    {"ball_red.svg", 256, 256},
    {"ball_violet.svg", 256, 256},
    {"ball_yellow.svg", 256, 256},
    {"ball_random.svg", 256, 256},
    {"ball_chicken.svg", 256, 256},
    {"ball_boost_color.svg", 256, 256},
    {"ball_boost_fire.svg", 256, 256},
    {"ball_rainbow.svg", 256, 256},
    {"ball_light.svg", 256, 256},
    {"ball_cloud.svg", 256, 256},
    {"ball_black_hole.svg", 256, 256},
    {"ball_empty.svg", 256, 256},
    {"ball_animal.svg", 256, 256},
    {"catapult.svg", 320, 200},
    {"rabbit.svg", 240, 320},
    {"wall_left.svg", 64, 1024},
    {"wall_right.svg", 64, 1024},
    {"top_border.svg", 1024, 48},
    {"background_game.svg", 720, 1280},
    {"background_menu.svg", 720, 1280},
    {"title_plate.svg", 600, 200},
    {"button_play.svg", 360, 140},
    {"button_plain.svg", 360, 140},
    {"panel.svg", 600, 700},
    {"spider.svg", 256, 256},
    {"pot.svg", 200, 200},
    {"star_on.svg", 128, 128},
    {"star_off.svg", 128, 128},
    {"target_star.svg", 64, 64},
    {"box_slot.svg", 128, 128},
    {"aim_dot.svg", 32, 32},
    {"pre_tutorial.svg", 600, 400},
    {"pre_tutorial_vertical.svg", 600, 400},
    {"pre_tutorial_rounded.svg", 600, 400},
    {"pre_tutorial_animals.svg", 600, 400},
    {"ad_test_card.svg", 600, 900},
    {"ad_test_banner.svg", 720, 100},
    {"ad_button_close.svg", 128, 128},
    {"house_ad_garden.svg", 480, 120},
    {"house_ad_rocket.svg", 480, 120},
    {"house_ad_blocks.svg", 480, 120},
    {"hud_strip.svg", 720, 200},
    {"bar_back.svg", 320, 40},
    {"bar_fill.svg", 320, 40},
    {"target_chicken.svg", 64, 64},
    {"target_animal.svg", 64, 64},
    {"heart.svg", 128, 128},
    {"gem.svg", 128, 128},
    {"lock.svg", 128, 128},
    {"button_round.svg", 128, 128},
    {"level_button.svg", 160, 160},
    {"level_button_locked.svg", 160, 160},
    {"icon_pause.svg", 64, 64},
    {"icon_gear.svg", 64, 64},
    {"icon_arrow_right.svg", 64, 64},
    {"icon_arrow_left.svg", 64, 64},
    {"icon_close.svg", 64, 64},
    {"icon_sound.svg", 64, 64},
    {"icon_music.svg", 64, 64},
    {"icon_off.svg", 64, 64},
    {"icon_help.svg", 64, 64},
    {"icon_plus.svg", 64, 64},
    {"boost_moves.svg", 128, 128},
    {"boost_fire.svg", 128, 128},
    {"boost_blast.svg", 128, 128},
    {"top_bar.svg", 720, 120},
    {"plate_small.svg", 240, 80},
    {"pack_plate.svg", 200, 200},
    {"tutorial_bounce.svg", 600, 400},
    {"tutorial_pots.svg", 600, 400},
    {"tutorial_combo.svg", 600, 400},
    {"tutorial_swap.svg", 600, 400},
    {"tutorial_boosts.svg", 600, 400},
    {"tutorial_rainbow.svg", 600, 400},
    {"tutorial_light.svg", 600, 400},
    {"tutorial_cloud.svg", 600, 400},
    {"tutorial_black_hole.svg", 600, 400},
    {"spider_orange.svg", 256, 256},
    {"spider_crowned.svg", 256, 256},
    {"butterfly_blue.svg", 128, 104},
    {"butterfly_pink.svg", 128, 104},
    {"bonus_liana.svg", 128, 128},
    {"bonus_score.svg", 128, 128},
    {"praise_star.svg", 480, 240},
    {"praise_rainbow.svg", 480, 240},
    {"praise_hearts.svg", 480, 240},
    {"hint_arrows.svg", 128, 128},
    {"electric_vine.svg", 1024, 64},
    {"button_change.svg", 128, 128},
    {"splash_drop.svg", 32, 32},
};

const char* const kUnsupportedElements[] = {"<text", "<filter", "<mask", "<clipPath",
                                            "<use",  "<style",  "<image"};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Index of the first element after whitespace, one XML declaration and any comments;
// npos when a declaration or comment is not closed.
size_t FirstElement(const std::string& text) {
  size_t i = 0;
  for (;;) {
    i = text.find_first_not_of(" \t\r\n", i);
    if (i == std::string::npos) return i;
    const char* closer = nullptr;
    if (text.compare(i, 5, "<?xml") == 0) closer = "?>";
    if (text.compare(i, 4, "<!--") == 0) closer = "-->";
    if (closer == nullptr) return i;
    size_t end = text.find(closer, i);
    if (end == std::string::npos) return end;
    i = end + std::char_traits<char>::length(closer);
  }
}

// Value of attribute `name` in one start tag, or empty when absent.
std::string Attribute(const std::string& tag, const std::string& name) {
  std::smatch m;
  if (std::regex_search(tag, m, std::regex("\\s" + name + "=\"([^\"]*)\""))) return m[1];
  return {};
}

class SpriteAssetsTest : public ::testing::TestWithParam<SpriteCase> {};

TEST_P(SpriteAssetsTest, ExistsAndUsesOnlyWhatTheSvgLoaderDraws) {
  const SpriteCase& sprite = GetParam();
  const std::string text = ReadFile(std::string(POPSLING_SOURCE_ASSETS "/Sprites/") + sprite.file);
  ASSERT_FALSE(text.empty()) << sprite.file << " is missing or empty";

  const size_t start = FirstElement(text);
  ASSERT_NE(start, std::string::npos) << "no element after the preamble";
  ASSERT_EQ(text.compare(start, 4, "<svg"), 0) << "the first element is not <svg>";

  // The size the loader rasterises at is the root's width and height; the art is drawn
  // in viewBox units, so both must agree with the size the scenes expect.
  const std::string root = text.substr(start, text.find('>', start) - start);
  const std::string w = std::to_string(sprite.width);
  const std::string h = std::to_string(sprite.height);
  EXPECT_EQ(Attribute(root, "width"), w);
  EXPECT_EQ(Attribute(root, "height"), h);
  EXPECT_EQ(Attribute(root, "viewBox"), "0 0 " + w + " " + h);

  for (const char* element : kUnsupportedElements) {
    EXPECT_TRUE(text.find(element) == std::string::npos) << "uses " << element << ">";
  }

  // nanosvg reads a plain number in a bounding-box gradient as pixels, not as a fraction
  // of the shape, so the gradient collapses to one colour; percentages work.
  const std::regex gradientTag("<(linear|radial)Gradient\\b[^>]*>");
  for (std::sregex_iterator it(text.begin(), text.end(), gradientTag), end; it != end; ++it) {
    const std::string tag = it->str();
    if (Attribute(tag, "gradientUnits") == "userSpaceOnUse") continue;
    for (const char* name : {"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"}) {
      const std::string value = Attribute(tag, name);
      EXPECT_TRUE(value.empty() || value.back() == '%')
          << tag << ": " << name << " is not a percentage";
    }
  }

  // Every paint server a shape points at is defined in the same file.
  const std::regex reference("url\\(#([^)]+)\\)");
  for (std::sregex_iterator it(text.begin(), text.end(), reference), end; it != end; ++it) {
    EXPECT_TRUE(text.find("id=\"" + (*it)[1].str() + "\"") != std::string::npos)
        << "url(#" << (*it)[1] << ") has no definition";
  }
}

std::string CaseName(const ::testing::TestParamInfo<SpriteCase>& info) {
  std::string name = info.param.file;
  return name.substr(0, name.find('.'));
}

INSTANTIATE_TEST_SUITE_P(Sprites, SpriteAssetsTest, ::testing::ValuesIn(kSprites), CaseName);

}  // namespace
