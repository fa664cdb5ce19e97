#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "games/work_timer/data/WTGameData.h"
#include "games/work_timer/views/WT_UIBase.h"

namespace work_timer {

// The comment dialog: a one-line input whose count, in UTF-16 units as the server counts
// them, allows saving up to 12; characters outside the basic plane (most emoji) are dropped.
class WT_InputCommentView : public WT_UIBase {
 public:
  static constexpr std::size_t MaxCount = 12;
  static constexpr engine::Color CountColor = engine::Color::FromRGBA8(0xFF, 0xFF, 0xFF);
  static constexpr engine::Color OverColor = engine::Color::FromRGBA8(0xF9, 0x6C, 0x6A);

  // The text without its characters outside the basic plane.
  static std::string DropAstral(std::string_view utf8);
  static std::size_t Utf16Length(std::string_view utf8);

  void Init() override;
  void Show(std::function<void()> onComplete = {}) override;
  void Hide(std::function<void()> onComplete = {}) override;
  void SetData(const WTUserData& member);
  void InputFieldOnValueChanged(const std::string& text);
  void InputFieldOnEndEdit(const std::string& text);
  void OnClickSave();
  // Follows the input field's changes; the template calls it once the field is set.
  void BindInput();

  std::string Text() const { return _inputField ? _inputField->text() : ""; }
  bool CanSave() const { return _saveButton && _saveButton->ActiveSelf(); }
  std::string CountText() const { return _textCount ? _textCount->text() : ""; }

  engine::Ref<UIAnimation> _bgAnimation;
  engine::Ref<UIAnimation> _dialogAnimation;
  engine::Ref<engine::ui::InputField> _inputField;
  engine::Ref<engine::ui::Text> _textCount;
  engine::Ref<engine::GameObject> _saveButton;
  engine::Ref<engine::GameObject> _saveButtonDisable;
  std::function<void(const std::string&)> _onClickSaveListener;

 private:
  void Redraw();

  engine::Connection _changed, _ended;
};

}  // namespace work_timer
