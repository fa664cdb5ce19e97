/*
 * Passes a key button's press on to the handler given to Init, together with the key; a press
 * before Init finds no handler and does nothing.
 */
#include "ui/kana/ButtonInput.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"

void ButtonInput::Awake() {
  if (auto* button = _btn.Get()) _pressConnection = button->onClick.Connect([this] { OnClick(); });
}

void ButtonInput::Init(std::function<void(const KeyData&)> onClick, const KeyData& keyData) {
  _onClick = std::move(onClick);
  _keyData = keyData;
  if (auto* label = _btnText.Get()) label->SetText(keyData._default);
  // A disabled key's object stays active, so it keeps its place in the column.
  if (!keyData._disable) return;
  if (auto* button = _btn.Get()) {
    if (auto* image = button->gameObject()->GetComponent<engine::ui::Image>())
      image->SetEnabled(false);
    button->SetInteractable(false);
  }
}

void ButtonInput::OnClick() {
  if (_onClick) _onClick(_keyData);
}
