/*
 * Checks the tab-separated table of texts: how its lines are parsed and which problems are
 * reported, the language rules set by lines that begin with @, and the filling of placeholders.
 * The parsing, plural and number tests each build their own small table from a string, so they
 * share nothing. The last test goes through the static Texts and depends on the English wording
 * loaded there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/TextTable.h"
#include "platform/Texts.h"

namespace {

using platform::FillPlaceholders;
using platform::Texts;
using platform::TextTable;

TEST(TextTable, ReadsKeysTextsAndFitsPastHeaderCommentsAndLineEnds) {
  std::vector<std::string> problems;
  const TextTable table = TextTable::Parse(
      "key\ttext\tfits\tnote\n"
      "# a comment\n"
      "\n"
      "menu.play\tPlay\t12\tthe big button\r\n"
      "two.lines\tOne\\nTwo\n"
      "no.text\n"
      "menu.play\tAgain\n",
      &problems);
  // Find gives a null pointer for a key without a text, so this has to end the test before the
  // next line dereferences it.
  ASSERT_NE(table.Find("menu.play"), nullptr);
  EXPECT_EQ(*table.Find("menu.play"), "Play");
  EXPECT_EQ(table.Fits("menu.play"), 12);
  // The table holds a backslash and an n; parsing turns the pair into a real line break.
  EXPECT_EQ(*table.Find("two.lines"), "One\nTwo");
  EXPECT_EQ(table.Find("no.text"), nullptr);
  EXPECT_EQ(table.Find("key"), nullptr) << "the header is not a text";
  EXPECT_EQ(table.Keys(), (std::vector<std::string>{"menu.play", "two.lines"}));
  ASSERT_EQ(problems.size(), 2u);
  // Lines count from 1 and include the header, the comment and the blank line. The second
  // menu.play is reported and dropped, so the first text stays.
  EXPECT_EQ(problems[0], "line 6: no key and text");
  EXPECT_EQ(problems[1], "line 7: menu.play is given twice");
}

struct PluralCase {
  // The counts that take the "one" form, as a single number or a range; other counts take "other".
  const char* rule;
  long long count;
  const char* form;
};

class PluralRule : public ::testing::TestWithParam<PluralCase> {};

TEST_P(PluralRule, PicksTheFormOfTheCount) {
  const PluralCase c = GetParam();
  const TextTable table = TextTable::Parse(std::string("@plural\t") + c.rule + "\n");
  EXPECT_EQ(table.PluralKey("moves", c.count), std::string("moves.") + c.form);
}

// English and German say "0 moves", French and Brazilian Portuguese "0 coup".
INSTANTIATE_TEST_SUITE_P(Languages, PluralRule,
                         ::testing::Values(PluralCase{"1", 0, "other"}, PluralCase{"1", 1, "one"},
                                           PluralCase{"1", 2, "other"}, PluralCase{"0-1", 0, "one"},
                                           PluralCase{"0-1", 1, "one"},
                                           PluralCase{"0-1", 2, "other"}));

struct NumberCase {
  const char* table;
  long long value;
  const char* written;
};

class NumberFormat : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberFormat, GroupsDigitsAsTheLanguageDoes) {
  const NumberCase c = GetParam();
  EXPECT_EQ(TextTable::Parse(c.table).FormatNumber(c.value), c.written);
}

// @groupfrom sets the fewest digits a number needs to be grouped: with 5, 1234 stays whole and
// 12345 becomes 12.345. A minus sign is kept in front of the grouped digits.
INSTANTIATE_TEST_SUITE_P(
    Languages, NumberFormat,
    ::testing::Values(NumberCase{"", 17655, "17655"}, NumberCase{"@thousands\t.\n", 999, "999"},
                      NumberCase{"@thousands\t.\n", 1234, "1.234"},
                      NumberCase{"@thousands\t.\n", 1234567, "1.234.567"},
                      NumberCase{"@thousands\t.\n", -17655, "-17.655"},
                      NumberCase{"@thousands\t.\n@groupfrom\t5\n", 1234, "1234"},
                      NumberCase{"@thousands\t.\n@groupfrom\t5\n", 12345, "12.345"},
                      NumberCase{"@thousands\t,\n", 100000, "100,000"}));

TEST(FillPlaceholders, FillsPadsAndLeavesWhatHasNoArgument) {
  EXPECT_EQ(FillPlaceholders("{0:00}:{1:00}", {"4", "58"}), "04:58");
  EXPECT_EQ(FillPlaceholders("Level {0} could not be loaded", {"12"}),
            "Level 12 could not be loaded");
  EXPECT_EQ(FillPlaceholders("{1} before {0}", {"a", "b"}), "b before a");
  // An index past the arguments, a name that is not a number and a brace that never closes are all
  // copied unchanged.
  EXPECT_EQ(FillPlaceholders("{2} {x} {", {"a"}), "{2} {x} {");
}

TEST(Texts, AnUnknownKeyShowsItselfAndCountsTakeTheirPluralForm) {
  // The tests read English.
  EXPECT_EQ(Texts::Get("no.such.key"), "no.such.key");
  EXPECT_EQ(Texts::Get("menu.play"), "Play");
  EXPECT_EQ(Texts::Count("continue.offer", 12), "Keep going with 12 more moves?");
  EXPECT_EQ(Texts::Count("continue.offer", 1), "Keep going with 1 more move?");
}

}  // namespace
