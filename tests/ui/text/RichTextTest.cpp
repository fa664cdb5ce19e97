/*
 * Checks that user names cannot bring markup into rich text, and that format strings fill their
 * numbered places. Escape breaks up tags so that they show as plain characters, UserName also
 * swaps emoji for a box, and CompositeFormat leaves alone what it cannot fill.
 */
#include "TextFixture.h"
#include "engine/text/RichText.h"
#include "engine/text/Utf8.h"
#include "ui/text/CompositeFormat.h"
#include "ui/text/RichText.h"

TEST(RichText, EscapedNamesCannotOpenTags) {
  const char* names[] = {"<color=red>Evil</color>", "<size=200>Big", "<b>bold</b>",
                         "<alpha=#00>gone",         "a<b",           "<<b>>"};
  for (const char* name : names) {
    std::u32string escaped = engine::text::DecodeUtf8(common::RichText::Escape(name));
    auto chars = engine::text::ParseRichText(escaped, true, engine::Color::White(), false);
    std::u32string visible;
    for (const auto& c : chars) {
      EXPECT_EQ(c.color, engine::Color::White()) << name;
      EXPECT_FALSE(c.bold) << name;
      EXPECT_EQ(c.Size(36), 36) << name;
      // Escaping puts a zero-width space (U+200B) behind an opening bracket, so it is left out
      // before the rest is compared with the name.
      if (c.cp != 0x200B) visible.push_back(c.cp);
    }
    EXPECT_EQ(visible, engine::text::DecodeUtf8(name));
  }
}

TEST(RichText, UserNamesReplaceEmojiAndStayUnchangedWithoutMarkup) {
  EXPECT_EQ(common::RichText::UserName("Aki"), "Aki");
  EXPECT_EQ(common::RichText::UserName("あき\U0001F600"), "あき□");
  EXPECT_EQ(common::RichText::UserName("\U0001F600<b>"), "□<\u200Bb>");
}

using RichTextLabel = TextWorld;

TEST_F(RichTextLabel, EscapedMarkupDrawsAsTheSameTextWithMarkupOff) {
  auto* text = LabelObject("label", {1000, 80})->GetComponent<engine::ui::Text>();
  std::string name = "<color=red>Mia</color>";
  float escaped = text->GetPreferredWidth(common::RichText::Escape(name));
  text->SetRichText(false);
  float plain = text->GetPreferredWidth(name);
  EXPECT_NEAR(escaped, plain, 1.0f);
}

TEST(CompositeFormat, FillsPlacesAndKeepsWhatItCannotFill) {
  struct Case {
    const char* format;
    std::vector<std::string> args;
    const char* expected;
  };
  // An alignment pads to a count of characters, not bytes: あ with -3 gets two spaces after it, and
  // 7 with 3 gets two before. Arguments are text, so the 00 in {0:00} has no effect, and an
  // inserted {1} is not filled again.
  const Case cases[] = {
      {"{0} {1}", {"10", "pt"}, "10 pt"},
      {"{1}{0}{1}", {"a", "b"}, "bab"},
      {"{{0}} is {0}", {"x"}, "{0} is x"},
      {"{0:00}", {"7"}, "7"},
      {"[{0,3}]", {"7"}, "[  7]"},
      {"[{0,-3}]", {"あ"}, "[あ  ]"},
      {"{2}", {"a"}, "{2}"},
      {"{x} {", {"a"}, "{x} {"},
      {"no places", {}, "no places"},
      {"{0}", {"{1}"}, "{1}"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(common::CompositeFormat::Format(c.format, c.args), c.expected) << c.format;
}
