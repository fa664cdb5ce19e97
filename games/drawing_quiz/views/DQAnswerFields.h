#pragma once
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "ui/kana/OutputTextField.h"
#include "ui/kana/OutputTextItem.h"

namespace drawing_quiz {

// The answer slots: only filled slots are shown.
class DQOutPutTextField : public OutputTextField {
 public:
  // Slots for the longest theme, in code points.
  static constexpr int Slots = 12;

 protected:
  void Start() override;
  void SetText(const KeyData& keyData) override;
  void DeleteTextCore() override;
};

// The compare screen's question line: the drawn theme, one code point per slot.
class DQQuestionTextField : public engine::Behaviour {
 public:
  void Init();
  void ClearText();
  void SetText(const std::string& text);
  std::string ShownText() const;

 private:
  std::vector<engine::Ref<OutputTextItem>> _outputTextItems;
  bool _initialized = false;
};

}  // namespace drawing_quiz
