// Numbers in shot lists and ad schedules read the same with every C++ library: the
// portable reader (LLVM's libc++ has no float from_chars) keeps from_chars' grammar.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/FloatFromChars.h"

namespace {

// The value counts only when ok is true. The number of characters taken is also compared on
// overflow.
struct Case {
  const char* name;
  std::string_view text;
  bool ok;
  size_t read;  // characters taken
  double value;
};

constexpr double kInf = std::numeric_limits<double>::infinity();

// Reading stops where the grammar does: "1e" takes just the "1", and "0x10" takes the "0" and
// leaves the x. "1e999" fails, yet all 5 of its characters are taken.
const Case kCases[] = {
    {"Plain", "1.5", true, 3, 1.5},
    {"Negative", "-2", true, 2, -2},
    {"NoPlusSign", "+1", false, 0, 0},
    {"NoLeadingBlank", " 1", false, 0, 0},
    {"Empty", "", false, 0, 0},
    {"JustAPoint", ".", false, 0, 0},
    {"LeadingPoint", ".25", true, 3, 0.25},
    {"TrailingPoint", "5.", true, 2, 5},
    {"Exponent", "1e3", true, 3, 1000},
    {"SignedExponent", "25E-1", true, 5, 2.5},
    {"ExponentWithoutDigitsStops", "1e", true, 1, 1},
    {"StopsAtALetter", "12x", true, 2, 12},
    {"NoHexPrefix", "0x10", true, 1, 0},
    {"Infinity", "-inf", true, 4, -kInf},
    {"InfinitySpelledOut", "Infinity", true, 8, kInf},
    {"Word", "abc", false, 0, 0},
    {"Overflow", "1e999", false, 5, 0},
};

class FloatFromCharsTest : public testing::TestWithParam<Case> {};

// The reader is a template parameter, so both functions go through exactly the same checks.
template <class Read>
void Expect(const Case& c, Read read) {
  double value = 0;
  const auto [end, error] = read(c.text.data(), c.text.data() + c.text.size(), value);
  EXPECT_EQ(error == std::errc{}, c.ok);
  // Where no number matches, the end position is left unchecked. On overflow it must still lie
  // past the whole number, so a caller can carry on after it.
  if (c.ok || error == std::errc::result_out_of_range) {
    EXPECT_EQ(static_cast<size_t>(end - c.text.data()), c.read);
  }
  if (c.ok) {
    EXPECT_EQ(value, c.value);
  }
}

// Runs each text through both readers, so the portable one is held to the same table as the one
// the game calls.
TEST_P(FloatFromCharsTest, ReadsAsFromChars) {
  const Case& c = GetParam();
  Expect(c,
         [](const char* a, const char* b, double& v) { return platform::FloatFromChars(a, b, v); });
  Expect(c, [](const char* a, const char* b, double& v) {
    return platform::PortableFloatFromChars(a, b, v);
  });
}

INSTANTIATE_TEST_SUITE_P(Texts, FloatFromCharsTest, testing::ValuesIn(kCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(FloatFromCharsTest, FloatsRoundAsFloatsAndNaNIsRead) {
  // Texts where rounding matters: 0.1 has no exact binary form, 3.4028235e38 is at the top of the
  // float range, 1e-40 is below the normal range, and 123456789 needs more than a float's 24 bits,
  // the nearest float being 123456792.
  for (const std::string_view text : {"0.1", "3.4028235e38", "1e-40", "123456789"}) {
    float portable = 0;
    float library = 0;
    platform::PortableFloatFromChars(text.data(), text.data() + text.size(), portable);
    platform::FloatFromChars(text.data(), text.data() + text.size(), library);
    EXPECT_EQ(portable, library) << text;
  }
  const std::string_view nan = "nan(1)x";
  float value = 0;
  const auto [end, error] =
      platform::PortableFloatFromChars(nan.data(), nan.data() + nan.size(), value);
  EXPECT_EQ(error, std::errc{});
  // "nan(1)" is 6 characters, so the x after the bracket stays unread.
  EXPECT_EQ(end, nan.data() + 6);
  // NaN is not equal even to itself, so a comparison could not check it.
  EXPECT_TRUE(std::isnan(value));
}

}  // namespace
