/*
 * Keeps a write position over a row of slots gathered from the child objects. A character key
 * fills the slot there and moves on, a mark key changes the slot before it, and deletion empties
 * that slot and steps back. Start has to run before input, because the row has no slots until then
 * and takes no character. The position runs from 0 to the slot count, so with five slots 5 means
 * full.
 */
#include "ui/kana/OutputTextField.h"

#include <algorithm>

#include "engine/GameObject.h"

void OutputTextField::Start() {
  _outputTextItems.clear();
  for (OutputTextItem* item : gameObject()->GetComponentsInChildren<OutputTextItem>())
    _outputTextItems.emplace_back(item);
}

bool OutputTextField::CanOutput() const {
  return _index < static_cast<int>(_outputTextItems.size());
}

bool OutputTextField::CanDelete() const { return _index > 0; }

OutputTextItem* OutputTextField::Slot(int position) const {
  if (_outputTextItems.empty()) return nullptr;
  const int last = static_cast<int>(_outputTextItems.size()) - 1;
  // With five slots, position 5 of a full field becomes 4, and position -1 of an empty one becomes
  // 0.
  return _outputTextItems[static_cast<size_t>(std::clamp(position, 0, last))].Get();
}

void OutputTextField::Notify() {
  if (!_outputListener) return;
  // The text at the write position: the empty next slot while there is room, the last
  // character once the field is full.
  OutputTextItem* item = CurrentOutputTextItem();
  _outputListener(item ? item->OutputText() : std::string());
}

void OutputTextField::SetOutputText(const KeyData& keyData) {
  const std::string& key = keyData._default;
  if (key == DakutenKey || key == HandakutenKey || key == KomojiKey) {
    // At position 0 this is the first slot, still empty, where a toggle changes nothing.
    if (OutputTextItem* item = PrevOutputTextItem()) {
      if (key == DakutenKey)
        item->SetDakuten();
      else if (key == HandakutenKey)
        item->SetHandakuten();
      else
        item->SetKomoji();
    }
    Notify();
    return;
  }
  if (CanOutput()) SetText(keyData);
}

void OutputTextField::SetText(const KeyData& keyData) {
  if (OutputTextItem* item = CurrentOutputTextItem()) item->SetText(keyData);
  _index = std::min(_index + 1, static_cast<int>(_outputTextItems.size()));
  Notify();
}

void OutputTextField::DeleteText() {
  if (CanDelete()) DeleteTextCore();
}

void OutputTextField::DeleteTextCore() {
  // The slot is found through the index, so it must be cleared before the index moves back.
  if (OutputTextItem* item = PrevOutputTextItem()) item->Clear();
  _index = std::max(0, _index - 1);
}

std::string OutputTextField::GetOutputText() const {
  std::string text;
  for (const auto& ref : _outputTextItems)
    if (OutputTextItem* item = ref.Get()) text += item->OutputText();
  return text;
}
