/*
 * Turns input on one list row into events carrying the row itself, and shows the row's item. Wire
 * connects the controls once, from Awake or, if the input field was missing then, from Init. Init
 * then stores the item, opens the controls for a host only and calls Refresh. Typed text is
 * filtered in the field but not written to the item; a listener reads it with InputText.
 */
#include "games/roulette/views/RLTItemListCell.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "frame/util/StringUtil.h"
#include "games/roulette/data/RLTGameDataManager.h"

namespace roulette {

void RLTItemListCell::Awake() { Wire(); }

void RLTItemListCell::Wire() {
  // Without an input field nothing is connected and _wired stays false, so a later call can still
  // succeed.
  if (_wired || !_inputField) return;
  _wired = true;
  engine::Ref<RLTItemListCell> self(this);
  _connections.push_back(_inputField->onValueChanged.Connect([self](const std::string& value) {
    if (!self || !self->_inputField) return;
    // Characters outside the basic plane (emoji among them) cannot be entered.
    std::string clean = StringUtil::ReplaceEmoji(value, "");
    // Set without notifying, so the correction doesn't raise this handler again.
    if (clean != value) self->_inputField->SetTextWithoutNotify(clean);
  }));
  _connections.push_back(_inputField->onEndEdit.Connect([self](const std::string&) {
    if (self) self->_onEndEdit.Invoke(self.Get());
  }));
  if (_guardButton)
    _connections.push_back(_guardButton->onClick.Connect([self] {
      if (self && self->_isHost && self->_inputField) self->_inputField->ActivateInputField();
    }));
  if (_removeButton)
    _connections.push_back(_removeButton->onClick.Connect([self] {
      if (self) self->_onRemove.Invoke(self.Get());
    }));
  if (_ratioButton)
    _connections.push_back(_ratioButton->onClick.Connect([self] {
      if (self) self->_onRatio.Invoke(self.Get());
    }));
}

void RLTItemListCell::Init(const ItemData& item, bool isHost) {
  Wire();
  _item = item;
  _isHost = isHost;
  if (_removeButton) _removeButton->SetInteractable(isHost);
  if (_ratioButton) _ratioButton->SetInteractable(isHost);
  if (_inputField) {
    _inputField->SetInteractable(isHost);
    _inputField->characterLimit = TextLimit;
  }
  if (_guardButton) _guardButton->SetInteractable(isHost);
  if (_colorLine)
    if (RLTGameDataManager* data = RLTGameDataManager::Instance())
      _colorLine->SetColor(data->GetColor(item.colorID));
  Refresh();
}

void RLTItemListCell::Refresh() {
  if (_ratioText) _ratioText->SetText(std::to_string(_item.ratio));
  // Overwrites whatever is typed; no change event follows.
  if (_inputField) _inputField->SetTextWithoutNotify(_item.text);
}

std::string RLTItemListCell::InputText() const {
  return _inputField ? _inputField->text() : std::string();
}

}  // namespace roulette
