#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KanaWorld.h"
#include "engine/text/Utf8.h"
#include "ui/kana/OutputTextField.h"
#include "ui/kana/SoftwareKeyboard.h"

namespace {

// Every key of the kana layouts by its default form.
KeyData Key(const std::string& form) {
  for (auto type : {SoftwareKeyboard::LanguageType::jp_typeA, SoftwareKeyboard::LanguageType::en})
    for (const auto& column : SoftwareKeyboard::Group1Table(type))
      for (const KeyData& k : column)
        if (k._default == form) return k;
  for (const auto& column : SoftwareKeyboard::Group2TableJpTypeA())
    for (const KeyData& k : column)
      if (k._default == form) return k;
  ADD_FAILURE() << "no key " << form;
  return {};
}

}  // namespace

struct AnswerField : KanaWorld {
  OutputTextField* field = nullptr;
  std::vector<std::string> heard;

  void SetUp() override {
    KanaWorld::SetUp();
    engine::GameObject* root = KanaTemplates::BuildOutputTextField(screen, 5);
    field = root->GetComponent<OutputTextField>();
    field->_outputListener = [this](const std::string& text) { heard.push_back(text); };
    Step();
  }
  // Types a sequence of keys ("⌫" deletes) and returns the field's text.
  std::string Type(const std::vector<std::string>& keys) {
    for (const std::string& k : keys) {
      if (k == "⌫")
        field->DeleteText();
      else
        field->SetOutputText(Key(k));
    }
    return field->GetOutputText();
  }
};

TEST_F(AnswerField, TypingSequences) {
  struct Case {
    std::vector<std::string> keys;
    std::string text;
    int index;
  };
  const Case cases[] = {
      {{"か", "゛"}, "が", 1},
      {{"か", "゛", "゛"}, "か", 1},
      {{"は", "゛", "゜"}, "ぱ", 1},
      {{"は", "゛", "゜", "゜"}, "は", 1},
      {{"つ", "小"}, "っ", 1},
      {{"つ", "小", "゛"}, "づ", 1},
      {{"や", "小", "小"}, "や", 1},
      {{"な", "゛"}, "な", 1},      // a kana without a voiced form
      {{"A", "小", "゛"}, "A", 1},  // letters have no other forms
      {{"゛", "゜", "小"}, "", 0},  // marks on an empty field
      {{"⌫"}, "", 0},
      {{"か", "゛", "⌫", "き"}, "き", 1},  // delete clears a toggled slot completely
      {{"あ", "い", "⌫", "⌫", "⌫", "う"}, "う", 1},
      {{"ー", "ん"}, "ーん", 2},
      // A full field of five: a sixth kana is ignored, a mark still toggles the fifth slot.
      {{"あ", "い", "う", "え", "か", "お"}, "あいうえか", 5},
      {{"あ", "い", "う", "え", "か", "お", "゛"}, "あいうえが", 5},
      {{"あ", "い", "う", "え", "か", "⌫", "お"}, "あいうえお", 5},
  };
  for (const Case& c : cases) {
    SetUp();  // a fresh field per sequence
    std::string keys;
    for (const auto& k : c.keys) keys += k + " ";
    EXPECT_EQ(Type(c.keys), c.text) << keys;
    EXPECT_EQ(field->Index(), c.index) << keys;
  }
}

TEST_F(AnswerField, GetOutputTextSkipsEmptySlots) {
  auto items = field->gameObject()->GetComponentsInChildren<OutputTextItem>();
  ASSERT_EQ(items.size(), 5u);
  items[0]->SetText(Key("か"));
  items[2]->SetText(Key("き"));
  EXPECT_EQ(field->GetOutputText(), "かき");
}

TEST_F(AnswerField, AnswerCharactersAreCountedInCodePoints) {
  Type({"あ", "い", "う", "え", "お", "か"});
  const std::string text = field->GetOutputText();
  EXPECT_EQ(engine::text::CodePointCount(text), 5u);
  EXPECT_EQ(text.size(), 15u);  // three bytes each in UTF-8
  EXPECT_EQ(field->SlotCount(), 5u);
}

TEST_F(AnswerField, TheListenerHearsTheWritePositionAfterKeysAndMarksButNotDeletes) {
  Type({"か"});
  EXPECT_EQ(heard, std::vector<std::string>{""});
  Type({"゛"});
  EXPECT_EQ(heard.size(), 2u);
  Type({"⌫"});
  EXPECT_EQ(heard.size(), 2u);
  Type({"あ", "い", "う", "え", "お"});
  EXPECT_EQ(heard.back(), "お");  // full: the last character
  Type({"か"});                   // ignored entirely
  EXPECT_EQ(heard.size(), 7u);
}

TEST_F(AnswerField, OnlyActiveSlotsAreCollected) {
  engine::GameObject* root = KanaTemplates::BuildOutputTextField(screen, 4);
  root->Child(3)->SetActive(false);
  auto* other = root->GetComponent<OutputTextField>();
  Step();
  EXPECT_EQ(other->SlotCount(), 3u);
}
