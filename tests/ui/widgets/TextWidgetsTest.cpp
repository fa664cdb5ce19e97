/*
 * Drives the text widgets through a simulated 30 frames a second and reads the outcome back from
 * the label each one writes to. TextFeed types a string out on a timer, so its tests count frames;
 * the cutting and resizing widgets are checked straight after a text is set, without stepping a
 * frame in between. Label builds the text object and each test adds the widget under test to that
 * object. Expected strings are compared byte for byte, so UTF-8 lengths matter throughout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/text/Utf8.h"
#include "engine/ui/Text.h"
#include "tests/ui/widgets/WidgetTestWorld.h"
#include "ui/widgets/AbbreviationText.h"
#include "ui/widgets/AdjustEllipsisText.h"
#include "ui/widgets/TextFeed.h"
#include "ui/widgets/UITextEllipsis.h"

namespace {

using engine::GameObject;
using engine::ui::RectTransform;
using engine::ui::Text;

struct TextWidgetsTest : WidgetTestWorld {
  // Wrapping is off unless asked for, so a long text grows in width; the tests that judge a cut by
  // height pass true.
  Text* Label(engine::Vec2 size, float fontSize = 36, bool wrap = false) {
    GameObject* go = GameObject::Create("Label", canvas);
    RectTransform::Ensure(go)->SetSizeDelta(size);
    Text* t = go->AddComponent<Text>();
    t->SetFontSize(fontSize);
    t->SetEnableWordWrapping(wrap);
    return t;
  }
};

// TextFeed ------------------------------------------------------------------------------------

struct TextFeedTest : TextWidgetsTest {
  Text* label = nullptr;
  TextFeed* feed = nullptr;
  int started = 0, updated = 0, completed = 0;

  // The listeners only count, so a test can tell a callback that came twice from one that came
  // once.
  TextFeedTest() {
    label = Label({800, 100});
    feed = label->gameObject()->AddComponent<TextFeed>();
    feed->SetUIText(label);
    feed->_onStartListener = [this] { ++started; };
    feed->_onUpdateListener = [this] { ++updated; };
    feed->_onCompleteListener = [this] { ++completed; };
  }
  // The hidden tag sits between the revealed and the unrevealed part, so the label holds the full
  // text all along. The rest is taken from the prefix's byte size, not from `shown`, since a
  // character may take several bytes: for "abcdefghij" and 4 this gives "abcd", the tag, "efghij".
  std::string Expected(const std::string& text, size_t shown) {
    return engine::text::Utf8Prefix(text, shown) + std::string(TextFeed::HiddenTag) +
           text.substr(engine::text::Utf8Prefix(text, shown).size());
  }
};

TEST_F(TextFeedTest, RevealsOneCharacterPerIntervalAndCompletesOneIntervalAfterTheLast) {
  // Five of the ten characters take three bytes each, 20 bytes in all, so a feed that counted
  // bytes would fail here.
  const std::string text = "しつもん：01234";  // ten characters
  feed->SetData(text);
  feed->Play();
  EXPECT_EQ(started, 1);
  // Two frames are 0.067 s, still short of the 0.1 s interval, so nothing is revealed yet.
  Step(2);
  EXPECT_EQ(feed->TextCount(), 0);
  Step(1);  // 0.1 s
  EXPECT_EQ(feed->TextCount(), 1);
  EXPECT_EQ(label->text(), Expected(text, 1));
  Step(24);  // 0.9 s
  EXPECT_EQ(feed->TextCount(), 9);
  Step(3);  // 1.0 s
  EXPECT_EQ(feed->TextCount(), 10);
  // One update per character. The tick that completes the feed at 1.1 s adds none, as the count is
  // still 10 at the end.
  EXPECT_EQ(updated, 10);
  EXPECT_EQ(completed, 0);
  Step(3);  // 1.1 s
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(feed->IsPlaying());
  Step(30);
  EXPECT_EQ(completed, 1);
  // Typed out: a later play shows the whole text and reports nothing more.
  feed->Play();
  EXPECT_EQ(label->text(), text);
  // The start listener does fire again on this replay; the update and completion listeners stay
  // silent.
  EXPECT_EQ(started, 2);
  Step(10);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(updated, 10);
}

TEST_F(TextFeedTest, StopKeepsTheCountAndPlayResumesWithTheNextCharacter) {
  feed->SetData("abcdefghij");
  feed->Play();
  // Twelve frames are 0.4 s, which is four intervals.
  Step(12);
  EXPECT_EQ(feed->TextCount(), 4);
  feed->Stop();
  // A full second would have revealed the other six characters had the timer kept running.
  Step(30);
  EXPECT_EQ(feed->TextCount(), 4);
  EXPECT_EQ(label->text(), Expected("abcdefghij", 4));
  feed->Play();
  EXPECT_EQ(started, 2);
  Step(3);
  EXPECT_EQ(feed->TextCount(), 5);
  EXPECT_EQ(label->text(), Expected("abcdefghij", 5));
  // ShowAll changes what the label shows, not the count: the next interval takes it from 5 to 6.
  feed->ShowAll();
  EXPECT_EQ(label->text(), "abcdefghij");
  Step(3);
  EXPECT_EQ(feed->TextCount(), 6);  // the feed goes on
}

TEST_F(TextFeedTest, AnEmptyTextIsWrittenAtPlayWithoutCallbacks) {
  label->SetText("old");
  // No data was set, so the feed's text is empty and Play itself replaces "old", before a frame
  // has passed.
  feed->Play();
  EXPECT_EQ(label->text(), "");
  Step(10);
  EXPECT_EQ(updated + completed, 0);
}

// AbbreviationText ----------------------------------------------------------------------------

TEST_F(TextWidgetsTest, WordCountKeepsTextsUpToTheLimitAndCutsLongerOnes) {
  Text* label = Label({600, 80});
  auto* cut = label->gameObject()->AddComponent<AbbreviationText>();
  cut->targetText = label;
  cut->limitType = AbbreviationText::LimitType::WordCount;
  struct Case {
    std::string in, out;
  };
  for (const Case& c : {Case{"12345678", "12345678"}, Case{"123456789", "12345678…"},
                        Case{"あいうえおかきくけ", "あいうえおかきく…"}, Case{"", ""}}) {
    cut->SetText(c.in);
    EXPECT_EQ(label->text(), c.out) << c.in;
    // The uncut text stays readable even after the label was shortened.
    EXPECT_EQ(cut->GetOriginalText(), c.in);
  }
}

TEST_F(TextWidgetsTest, AnInactiveAbbreviationKeepsTheFullTextUntilItWakes) {
  GameObject* holder = GameObject::Create("Holder", canvas);
  // Deactivated before the label is made, so the component is added inside an inactive parent and
  // has not woken when its text is set.
  holder->SetActive(false);
  GameObject* go = GameObject::Create("Label", holder);
  RectTransform::Ensure(go)->SetSizeDelta({600, 80});
  Text* label = go->AddComponent<Text>();
  auto* cut = go->AddComponent<AbbreviationText>();
  cut->targetText = label;
  cut->limitType = AbbreviationText::LimitType::WordCount;
  cut->SetText("123456789");
  EXPECT_EQ(label->text(), "123456789");
  // Activation alone makes the cut; no second SetText and no frame are needed.
  holder->SetActive(true);
  EXPECT_EQ(label->text(), "12345678…");
}

// Wrapping is on, so the text grows downwards and the height of 100 decides what fits. The limit
// type is left as the component has it.
TEST_F(TextWidgetsTest, ParentRectLeavesAFittingTextAndCutsALongOneToTheLongestThatFits) {
  Text* label = Label({400, 100}, 36, true);
  auto* cut = label->gameObject()->AddComponent<AbbreviationText>();
  cut->targetText = label;
  Step();
  cut->SetText("短い");
  EXPECT_EQ(label->text(), "短い");

  const std::string longText =
      "これはとても長い文章なので二行には収まりきらず、最後は省略記号で終わるはずです。";
  cut->SetText(longText);
  const std::string shown = label->text();
  // Guards the substr below, whose start would wrap around for a shorter string. The character "…"
  // is three bytes long in UTF-8.
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown.substr(shown.size() - 3), "…");
  EXPECT_LE(label->preferredHeight(), 100);
  // One more character of the original would no longer fit.
  size_t kept = engine::text::CodePointCount(shown) - 1;
  // Written to the label directly, past the component, to measure the next longer candidate.
  label->SetText(engine::text::Utf8Prefix(longText, kept + 1) + "…");
  EXPECT_GE(label->preferredHeight(), 100);
}

TEST_F(TextWidgetsTest, ParentRectCutsInTheLineAfterOneThatFillsTheRect) {
  Text* label = Label({900, 200}, 36, true);
  auto* cut = label->gameObject()->AddComponent<AbbreviationText>();
  cut->targetText = label;
  Step();
  cut->SetText(
      "一行目\n二行目はとても長くて一行には収まらない文章が続きますのでどこかで切れます\n三行目\n四"
      "行目");
  const std::string shown = label->text();
  // Searching backwards from position 0 can match only there, so this tests how the text begins:
  // the cut must fall inside the second line, not at the first line break.
  EXPECT_EQ(shown.rfind("一行目\n二行目", 0), 0u) << shown;
  EXPECT_EQ(shown.find("三行目"), std::string::npos) << shown;
  EXPECT_EQ(shown.substr(shown.size() - 3), "…");
  EXPECT_LE(label->preferredHeight(), 200);
}

// AdjustEllipsisText --------------------------------------------------------------------------

TEST_F(TextWidgetsTest, AdjustEllipsisGrowsToANarrowTextAndStopsAtItsWidth) {
  Text* label = Label({10, 50}, 30);
  auto* adjust = label->gameObject()->AddComponent<common::AdjustEllipsisText>();
  adjust->SetTargetText(label);
  RectTransform* rt = RectTransform::Of(label->gameObject());
  adjust->SetText("ab");
  // Confirms that "ab" really is below the limit; otherwise the next check would not exercise the
  // growing case.
  EXPECT_LT(label->preferredWidth(), common::AdjustEllipsisText::DefaultEllipsisTextWidth);
  EXPECT_FLOAT_EQ(rt->rect().width, label->preferredWidth());
  EXPECT_EQ(label->overflowMode(), engine::text::Overflow::Overflow);
  EXPECT_FLOAT_EQ(rt->rect().height, 50);

  // Wider than the limit, so the rect stops at 100 and the label's own ellipsis mode hides the
  // rest; the string itself is not cut here.
  adjust->SetText("a much longer name");
  EXPECT_FLOAT_EQ(rt->rect().width, 100);
  EXPECT_EQ(label->overflowMode(), engine::text::Overflow::Ellipsis);
  EXPECT_TRUE(label->isTextTruncated());
  EXPECT_FLOAT_EQ(rt->rect().height, 50);
}

// UITextEllipsis ------------------------------------------------------------------------------

TEST_F(TextWidgetsTest, UITextEllipsisLeavesAFittingTextAndCutsAWideOneUntilItFits) {
  Text* label = Label({300, 60}, 36);
  label->SetText("fits");
  auto* ellipsis = label->gameObject()->AddComponent<UITextEllipsis>();
  Step();
  ellipsis->DoEllipsisText();
  EXPECT_EQ(label->text(), "fits");

  // DoEllipsisText is not called again: setting the label's text is enough to trigger the cut.
  label->SetText("ドラゴンスレイヤー山田太郎さん");  // cut as soon as it is set
  const std::string shown = label->text();
  // More than three bytes, so that some of the name is left in front of the dots. These are three
  // full stops, unlike the single "…" above.
  ASSERT_GT(shown.size(), 3u);
  EXPECT_EQ(shown.substr(shown.size() - 3), "...");
  EXPECT_LE(label->GetPreferredWidth(shown), 300);
  // Each width comparison is logged as "<box> < <preferred>".
  EXPECT_TRUE(std::any_of(log.begin(), log.end(),
                          [](const std::string& l) { return l.rfind("300 < ", 0) == 0; }));
}

}  // namespace
