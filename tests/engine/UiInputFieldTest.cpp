/*
 * Drives an InputField as a player would, with clicks through the EventSystem and with text, edit
 * keys and compositions through the world's TextInput. The fixture builds a field with its label
 * and placeholder, and records what onValueChanged and onEndEdit report in two vectors that the
 * tests compare. A field has to be focused, by a click or by ActivateInputField, before typed text
 * reaches it; text typed with no focused field is lost.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestCanvas.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/input/TextInput.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::ui;
using Key = input::EditKey;

namespace {

struct UiInputField : ::testing::Test {
  ManualClock clock;
  World world{clock};
  World::Scope scope{world};
  // Created by the member initialiser, so it has to stay below the scope.
  GameObject* canvas = MakeTestCanvas();
  InputField* field = nullptr;
  Text* placeholder = nullptr;
  std::vector<std::string> changes, ends;
  // Declared after the vectors, so the connection handles are destroyed before the vectors their
  // callbacks write to.
  Connection changed, ended;

  void SetUp() override {
    field = Make("Field", {540, 960});
    changed = field->onValueChanged.Connect([this](const std::string& v) { changes.push_back(v); });
    ended = field->onEndEdit.Connect([this](const std::string& v) { ends.push_back(v); });
    world.Frame();
  }
  // Anchoring to the bottom-left corner makes centre a plain canvas position. The field at (540,
  // 960) covers x 240 to 840 and y 910 to 1010, which the click tests depend on.
  InputField* Make(const char* name, Vec2 centre) {
    GameObject* go = GameObject::Create(name, canvas);
    auto* rt = RectTransform::Ensure(go);
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetSizeDelta({600, 100});
    rt->SetAnchoredPosition(centre);
    go->AddComponent<Image>();
    auto* input = go->AddComponent<InputField>();
    GameObject* label = GameObject::Create("Text", go);
    auto* lrt = RectTransform::Ensure(label);
    lrt->SetAnchors({0, 0}, {1, 1});
    // With stretched anchors the delta is relative to the parent: the label is 20 narrower than
    // the field, 580 wide.
    lrt->SetSizeDelta({-20, 0});
    auto* text = label->AddComponent<Text>();
    text->SetFontSize(40);
    text->SetAlignment(TextAnchor::MiddleLeft);
    // Both texts opt out of raycasts, which leaves the Image on the field's own object to receive
    // the click.
    text->raycastTarget = false;
    input->textComponent = text;
    GameObject* hint = GameObject::Create("Placeholder", go);
    RectTransform::Ensure(hint)->SetAnchors({0, 0}, {1, 1});
    // This overwrites the fixture's member, so after a second call placeholder belongs to the
    // newer field.
    placeholder = hint->AddComponent<Text>();
    placeholder->SetText("Type here");
    placeholder->raycastTarget = false;
    input->placeholder = placeholder;
    return input;
  }
  input::TextInput& typing() { return input::TextInput::Of(world); }
};

TEST_F(UiInputField, AClickFocusesItAndTypedTextRaisesEachChange) {
  EXPECT_FALSE(typing().Active());
  typing().Type("lost");  // nothing is focused yet
  EventSystem::Of(world).SimulateClick({540, 960});
  ASSERT_TRUE(field->isFocused());
  EXPECT_TRUE(typing().Active());
  typing().Type("ラー");
  typing().Type("メン");
  EXPECT_EQ(field->text(), "ラーメン");
  EXPECT_EQ(field->textComponent->text(), "ラーメン");
  EXPECT_FALSE(placeholder->gameObject()->ActiveSelf());
  // Each Type call raises one change however many characters it brings, and the event carries the
  // whole text, not the added piece. The earlier "lost" has left no trace.
  EXPECT_EQ(changes, (std::vector<std::string>{"ラー", "ラーメン"}));
  EXPECT_TRUE(ends.empty());
}

// Caret moves and deletions count characters, not UTF-8 bytes: one Backspace removes the emoji,
// which takes four bytes.
TEST_F(UiInputField, EditingKeysWorkOnWholeCharacters) {
  field->ActivateInputField();
  typing().Type("寿司🍣");
  typing().Key(Key::Backspace);
  EXPECT_EQ(field->text(), "寿司");
  // The caret goes from 2 to 1, so the x lands between the two characters.
  typing().Key(Key::Left);
  typing().Type("x");
  EXPECT_EQ(field->text(), "寿x司");
  typing().Key(Key::Home);
  typing().Key(Key::Delete);
  EXPECT_EQ(field->text(), "x司");
  typing().Key(Key::End);
  typing().Type("a\nb");
  EXPECT_EQ(field->text(), "x司ab") << "one line: breaks are dropped";
  // Four characters, although the text takes six bytes.
  EXPECT_EQ(field->caretPosition(), 4);
}

TEST_F(UiInputField, TheCharacterLimitCutsWhatIsTyped) {
  field->characterLimit = 5;
  field->ActivateInputField();
  typing().Type("あいう");
  // Three characters are already in, so only two of these three fit. The limit counts characters:
  // the five kana are 15 bytes.
  typing().Type("えおか");
  EXPECT_EQ(field->text(), "あいうえお");
  typing().Type("き");
  EXPECT_EQ(changes.size(), 2u) << "a full field raises nothing";
  // The limit holds for text set from code as well as for typing.
  field->SetText("1234567");
  EXPECT_EQ(field->text(), "12345");
}

TEST_F(UiInputField, ACompositionShowsButIsNoValueUntilCommitted) {
  field->ActivateInputField();
  typing().Type("A");
  // The composition is added to what the label shows, while the value and the change count stay as
  // "A" left them.
  typing().Composition("らー", 2);
  EXPECT_EQ(field->text(), "A");
  EXPECT_EQ(field->textComponent->text(), "Aらー");
  EXPECT_EQ(changes.size(), 1u);
  // The composition is cleared before the final text arrives, so the commit is added to "A" and
  // does not follow the provisional characters.
  typing().Composition("", 0);
  typing().Type("ラー");
  EXPECT_EQ(field->text(), "Aラー");
  EXPECT_EQ(changes.back(), "Aラー");
}

TEST_F(UiInputField, EditingEndsOnceOnEnterOrAClickElsewhere) {
  field->ActivateInputField();
  // Passing true submits after the text, which drops the focus and raises onEndEdit once. The
  // Submit key below then finds no focused field and raises nothing.
  typing().Type("Udon", true);
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(typing().Active());
  EXPECT_EQ(ends, std::vector<std::string>{"Udon"});
  typing().Key(Key::Submit);
  EXPECT_EQ(ends.size(), 1u);

  EventSystem::Of(world).SimulateClick({540, 960});
  // Focusing again keeps the old text and puts the caret behind it, so the mark is appended.
  typing().Type("!");
  EventSystem::Of(world).SimulateClick({100, 100});  // empty canvas
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"Udon", "Udon!"}));
}

TEST_F(UiInputField, AFieldThatGoesAwayTakesNoMoreText) {
  InputField* other = Make("Other", {540, 500});
  other->ActivateInputField();
  field->SetInteractable(false);
  // The refused activation must also leave the focus where it was, on the other field.
  field->ActivateInputField();
  EXPECT_FALSE(field->isFocused()) << "a field that is not interactable cannot be focused";
  EXPECT_TRUE(other->isFocused());
  Destroy(other->gameObject());
  // The focus is checked only after a frame has run, to let the destruction take effect.
  world.Frame();
  EXPECT_FALSE(typing().Active());
  typing().Type("ghost");
  // The recorder listens to the first field alone, so this shows that the text did not fall
  // through to it.
  EXPECT_TRUE(changes.empty());
}

TEST_F(UiInputField, DisablingTheFieldEndsItsEditing) {
  field->ActivateInputField();
  typing().Type("Pho");
  field->gameObject()->SetActive(false);
  // The end event arrives inside SetActive, without a frame, and carries the text typed so far.
  EXPECT_EQ(ends, std::vector<std::string>{"Pho"});
  EXPECT_FALSE(typing().Active());
}

}  // namespace
