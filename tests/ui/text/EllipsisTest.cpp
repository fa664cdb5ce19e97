/*
 * Checks the shortening of a label's text: a text that fits comes back as it is, a longer one is
 * cut and ends in three dots.
 */
#include "TextFixture.h"
#include "engine/text/Utf8.h"
#include "ui/text/TMPAssetManager.h"

using EllipsisTest = TextWorld;

TEST_F(EllipsisTest, TextThatFitsComesBackWhole) {
  auto* registry = AddFontRegistry();
  auto* text = LabelObject("label", {600, 80})->GetComponent<engine::ui::Text>();
  text->SetText("Quiz");
  EXPECT_EQ(registry->TextEllipsis(*text), "Quiz");
  text->SetText("");
  EXPECT_EQ(registry->TextEllipsis(*text), "");
}

TEST_F(EllipsisTest, OverflowKeepsAllButTheLastTwoCharactersOfTheShortestPrefixTooWide) {
  auto* registry = AddFontRegistry();
  auto* text = LabelObject("label", {200, 80})->GetComponent<engine::ui::Text>();
  const std::string source = "あいうえおかきくけこさしすせそ";
  text->SetText(source);
  std::u32string chars = engine::text::DecodeUtf8(source);
  size_t k = 1;
  // Finds the shortest prefix wider than the label. With k = 9, say, seven characters stay before
  // the dots. Counting goes by decoded characters, as a cut between UTF-8 bytes could split one.
  while (k <= chars.size() &&
         text->GetPreferredWidth(engine::text::EncodeUtf8(chars.substr(0, k))) <= 200)
    ++k;
  ASSERT_LT(k, chars.size());
  std::string expected = engine::text::EncodeUtf8(chars.substr(0, k - 2)) + "...";
  EXPECT_EQ(registry->TextEllipsis(*text), expected);
  EXPECT_TRUE(Logged("break:" + expected));
}
