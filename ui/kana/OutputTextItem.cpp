/*
 * Keeps the whole key a slot was filled with beside the form now shown, so that a mark can swap
 * forms and find the way back to the default.
 */
#include "ui/kana/OutputTextItem.h"

void OutputTextItem::Show(const std::string& text) {
  _shown = text;
  if (auto* label = _text.Get()) label->SetText(text);
}

void OutputTextItem::SetText(const KeyData& keyData) {
  _keyData = keyData;
  Show(keyData._default);
}

void OutputTextItem::Toggle(std::string KeyData::*form) {
  if (!_keyData) return;
  const std::string& other = (*_keyData).*form;
  if (other.empty()) return;
  // With つ shown, the small form gives っ; from there the voiced form gives づ, and voiced again
  // gives つ.
  Show(OutputText() == other ? _keyData->_default : other);
}

void OutputTextItem::SetDakuten() { Toggle(&KeyData::_dakuten); }
void OutputTextItem::SetHandakuten() { Toggle(&KeyData::_handakuten); }
void OutputTextItem::SetKomoji() { Toggle(&KeyData::_komoji); }

void OutputTextItem::Clear() {
  _keyData.reset();
  Show("");
}

std::string OutputTextItem::OutputText() const {
  if (auto* label = _text.Get()) return label->text();
  return _shown;
}
