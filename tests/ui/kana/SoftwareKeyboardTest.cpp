/*
 * Checks the kana keyboard from its key layout to the text it types. Each test builds a keyboard
 * on the world's screen canvas, picks a language with Init and then works on the generated
 * ButtonInput keys. A press runs from the key's button or its OnClick to the single
 * _inputListener, which a test sets to a lambda of its own. The last test joins that listener to
 * an OutputTextField, so presses turn into text, and then samples the rendered picture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KanaWorld.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "ui/kana/ButtonInput.h"
#include "ui/kana/OutputTextField.h"
#include "ui/kana/SoftwareKeyboard.h"

using Type = SoftwareKeyboard::LanguageType;

namespace {

// The default forms of the keys under each column, top to bottom ("_" for a blank).
std::vector<std::string> Columns(const std::vector<engine::Ref<engine::GameObject>>& columns) {
  std::vector<std::string> out;
  for (const auto& column : columns) {
    std::string keys;
    for (auto* input : column->GetComponentsInChildren<ButtonInput>(true))
      keys += input->Key()._disable ? "_" : input->Key()._default;
    out.push_back(keys);
  }
  return out;
}

}  // namespace

struct Keyboard : KanaWorld {
  // Adds another keyboard to the same screen on each call and removes none, so a test has to go
  // through the returned pointer to reach the one it asked for. One frame is stepped before Init
  // and one after it.
  SoftwareKeyboard* Make(Type type) {
    engine::GameObject* root = KanaTemplates::BuildKeyboard(screen);
    auto* keyboard = root->GetComponent<SoftwareKeyboard>();
    Step();
    keyboard->Init(type);
    Step();
    return keyboard;
  }
  // Returns the first key whose default form matches, or null. Callers mostly use the result
  // unchecked, so the form must exist in the chosen layout.
  static ButtonInput* KeyOf(SoftwareKeyboard* keyboard, const std::string& form) {
    for (auto* input : keyboard->gameObject()->GetComponentsInChildren<ButtonInput>(true))
      if (input->Key()._default == form) return input;
    return nullptr;
  }
};

TEST_F(Keyboard, TheKeyLayoutOfEachLanguage) {
  struct Case {
    Type type;
    std::vector<std::string> group1, group2;
  };
  // jp_typeB is jp_typeA with its columns reversed, and the seven group 2 keys become the sixth
  // key of the first seven columns. The letters of en run across the nine columns, so A, J and S
  // (1st, 10th, 19th) share the first one, and blanks pad each column to five. An empty string
  // still stands for a column, one without keys.
  const Case cases[] = {
      {Type::jp_typeA,
       {"あいうえお", "かきくけこ", "さしすせそ", "たちつてと", "なにぬねの", "はひふへほ",
        "まみむめも", "や_ゆ_よ", "らりるれろ"},
       {"わをん", "゜゛小", "ー"}},
      {Type::jp_typeB,
       {"らりるれろん", "や_ゆ_よを", "まみむめもわ", "はひふへほー", "なにぬねの゛",
        "たちつてと゜", "さしすせそ小", "かきくけこ", "あいうえお"},
       {"", "", ""}},
      {Type::en,
       {"AJS__", "BKT__", "CLU__", "DMV__", "ENW__", "FOX__", "GPY__", "HQZ__", "IR___"},
       {"", "", ""}},
  };
  for (const Case& c : cases) {
    SoftwareKeyboard* keyboard = Make(c.type);
    EXPECT_EQ(Columns(keyboard->_btnGroup_1_column), c.group1) << static_cast<int>(c.type);
    EXPECT_EQ(Columns(keyboard->_btnGroup_2_column), c.group2) << static_cast<int>(c.type);
  }
}

TEST_F(Keyboard, KeysCarryTheirOtherFormsAndMarksUseTheirOwnTemplates) {
  SoftwareKeyboard* keyboard = Make(Type::jp_typeA);
  ButtonInput* tsu = KeyOf(keyboard, "つ");
  ASSERT_NE(tsu, nullptr);
  EXPECT_EQ(tsu->Key()._dakuten, "づ");
  EXPECT_EQ(tsu->Key()._komoji, "っ");
  EXPECT_EQ(KeyOf(keyboard, "ほ")->Key()._handakuten, "ぽ");
  EXPECT_EQ(KeyOf(keyboard, "ゆ")->Key()._komoji, "ゅ");
  EXPECT_TRUE(KeyOf(keyboard, "な")->Key()._dakuten.empty());
  EXPECT_EQ(tsu->_btnText->text(), "つ");
  // Mark keys are built from the tinted template, letters from the plain one.
  auto tint = [&](const std::string& form) {
    return KeyOf(keyboard, form)->GetComponent<engine::ui::Image>()->color();
  };
  // The long vowel mark counts as a mark key here, although it types a character of its own.
  EXPECT_EQ(tint("゛"), tint("ー"));
  EXPECT_NE(tint("゛"), tint("あ"));
}

TEST_F(Keyboard, ABlankKeyIsInvisibleAndCannotBePressed) {
  SoftwareKeyboard* keyboard = Make(Type::jp_typeA);
  int pressed = 0;
  keyboard->_inputListener = [&](const KeyData&) { ++pressed; };
  // Index 7 is the や column. Its blanks count among the five keys, which keeps ゆ in third and よ in
  // fifth place; index 1 is the first blank.
  auto column = keyboard->_btnGroup_1_column[7]->GetComponentsInChildren<ButtonInput>();
  ASSERT_EQ(column.size(), 5u);
  ButtonInput* blank = column[1];
  EXPECT_TRUE(blank->Key()._disable);
  EXPECT_FALSE(blank->_btn->interactable());
  EXPECT_FALSE(blank->GetComponent<engine::ui::Image>()->Enabled());
  EXPECT_EQ(blank->_btnText->text(), "");
  // A click on it reaches nothing; the key above it takes one.
  engine::ui::PointerEventData click;
  blank->_btn->OnPointerClick(click);
  EXPECT_EQ(pressed, 0);
  column[0]->_btn->OnPointerClick(click);
  EXPECT_EQ(pressed, 1);
}

TEST_F(Keyboard, PressesReachTheListenerAndGroupTwoLogsFirst) {
  SoftwareKeyboard* keyboard = Make(Type::jp_typeA);
  KeyOf(keyboard, "か")->OnClick();
  EXPECT_EQ(Logged("null"), 1u);  // no listener yet
  std::vector<std::string> keys;
  // Records the log count at the moment of the call, which shows the order: か arrives with 0 lines
  // logged, while わ from group 2 arrives with its line already there.
  keyboard->_inputListener = [&](const KeyData& k) {
    keys.push_back(k._default);
    keys.push_back(std::to_string(Logged("きてる？")));
  };
  KeyOf(keyboard, "か")->_btn->onClick.Invoke();
  KeyOf(keyboard, "わ")->_btn->onClick.Invoke();
  EXPECT_EQ(keys, (std::vector<std::string>{"か", "0", "わ", "1"}));
  EXPECT_EQ(keyboard->TmpKeyData()._default, "わ");
}

TEST_F(Keyboard, TypingIntoTheAnswerFieldOnScreen) {
  engine::GameObject* fieldRoot = KanaTemplates::BuildOutputTextField(screen, 5);
  engine::ui::RectTransform::Ensure(fieldRoot)->SetAnchoredPosition({0, 300});
  auto* field = fieldRoot->GetComponent<OutputTextField>();
  SoftwareKeyboard* keyboard = Make(Type::jp_typeA);
  engine::ui::RectTransform::Ensure(keyboard->gameObject())->SetAnchoredPosition({0, -500});
  keyboard->_inputListener = [&](const KeyData& k) { field->SetOutputText(k); };
  // Six presses give four characters, because a mark changes the last slot instead of filling a
  // new one: は and ゜ become ぱ, つ and 小 become っ.
  for (const char* k : {"は", "゜", "ん", "た", "つ", "小"})
    KeyOf(keyboard, k)->_btn->onClick.Invoke();
  Step();
  EXPECT_EQ(field->GetOutputText(), "ぱんたっ");

  // Pixel rows count down from the top, so the panel's foot at row 1700 lies below the key at row
  // 1225.
  engine::render::HeadlessRenderer renderer(1080, 1920);
  auto shot = renderer.Render(world);
  ASSERT_NE(shot, nullptr);
  EXPECT_TRUE(renderer.SaveScreenshot(OutputPath("ui_kana_keyboard.png")));
  // The panel's empty foot is dark, the key あ at its top left light.
  EXPECT_LT(shot->GetPixel(540, 1700).r, 0.4f);
  EXPECT_GT(shot->GetPixel(45, 1225).r, 0.85f);
}
