/*
 * Checks StringUtil on UTF-8 text, where a character is a code point and not a byte: the last and
 * first character of a word, the replacement of emoji, and the table that turns small kana into
 * large ones.
 */
#include <gtest/gtest.h>

#include "frame/util/StringUtil.h"

TEST(StringUtil, GetLastWordSkipsTheLongVowelAndHiraganaNAndEnlargesSmallKana) {
  struct Case {
    const char* word;
    const char* last;
  } cases[] = {
      {"りんご", "ご"}, {"ラーメン", "ン"},  // katakana ン is not skipped
      {"きっ", "つ"},   {"ん", ""},         {"みかんー", "か"}, {"しゃ", "や"},
      {"ゎ", "わ"},     {"ァ", "ァ"},  // katakana small letters are not in the table
      {"abc", "c"},     {"", ""},           {"ーんー", ""},     {"ケーキ🍰", "🍰"},
  };
  // In みかんー the ー goes first and then the ん, which leaves か. In ーんー nothing is left, so the result
  // is empty. The enlarging comes last: きっ ends in っ and yields つ.
  for (const auto& c : cases) EXPECT_EQ(StringUtil::GetLastWord(c.word), c.last) << c.word;
}

TEST(StringUtil, GetFirstWordIsTheFirstCharacter) {
  EXPECT_EQ(StringUtil::GetFirstWord(""), "");
  EXPECT_EQ(StringUtil::GetFirstWord("りんご"), "り");
  EXPECT_EQ(StringUtil::GetFirstWord("a"), "a");
  EXPECT_EQ(StringUtil::GetFirstWord("😀x"), "😀");
}

TEST(StringUtil, ReplaceEmojiReplacesEachCharacterOutsideTheBasicPlaneOnce) {
  struct Case {
    const char* name;
    const char* cleaned;
  } cases[] = {
      {"たろう😀", "たろう□"},
      {"😀😀a", "□□a"},
      {"☺ok", "☺ok"},  // an emoji of the basic plane stays
      {"plain", "plain"},
      {"", ""},
      {"a\xff"
       "b",
       "a\xef\xbf\xbd"
       "b"},  // a malformed byte reads as U+FFFD
  };
  // An emoji takes four bytes in UTF-8 but yields one □, so two in a row give two.
  for (const auto& c : cases) EXPECT_EQ(StringUtil::ReplaceEmoji(c.name, "□"), c.cleaned) << c.name;
}

TEST(StringUtil, SmallKanaTableHoldsTheTenHiraganaPairs) {
  const auto& t = StringUtil::SmallKanaTable();
  EXPECT_EQ(t.size(), 10u);
  EXPECT_EQ(t.at(U'っ'), U'つ');
  EXPECT_EQ(t.count(U'ッ'), 0u);
}
