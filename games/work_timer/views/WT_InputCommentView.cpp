/*
 * Runs the comment dialog: typed text is filtered and measured, and saving is offered only while
 * it fits. BindInput connects the field's events; each change passes through DropAstral and then
 * Redraw, which sets the counter and swaps the two save buttons. Init and SetData fill the field
 * silently and so call Redraw themselves.
 */
#include "games/work_timer/views/WT_InputCommentView.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "frame/util/IfAlive.h"

namespace work_timer {

std::string WT_InputCommentView::DropAstral(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    auto lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte gives the sequence's length. A stray continuation byte counts as one, so the
    // loop still advances.
    std::size_t length = lead < 0x80    ? 1
                         : lead >= 0xF0 ? 4
                         : lead >= 0xE0 ? 3
                         : lead >= 0xC0 ? 2
                                        : 1;
    // A sequence cut off at the end of the text must not carry the index past it.
    length = std::min(length, utf8.size() - i);
    if (lead < 0xF0) out.append(utf8.substr(i, length));
    i += length;
  }
  return out;
}

std::size_t WT_InputCommentView::Utf16Length(std::string_view utf8) {
  std::size_t units = 0;
  for (unsigned char c : utf8) {
    if ((c & 0xC0) == 0x80) continue;
    // Four-byte characters take a surrogate pair, so "a" plus one of them counts 1 + 2 = 3.
    units += c >= 0xF0 ? 2 : 1;
  }
  return units;
}

void WT_InputCommentView::BindInput() {
  if (!_inputField) return;
  _changed = _inputField->onValueChanged.Connect(
      common::IfAlive(this, &WT_InputCommentView::InputFieldOnValueChanged));
  _ended = _inputField->onEndEdit.Connect(
      common::IfAlive(this, &WT_InputCommentView::InputFieldOnEndEdit));
}

void WT_InputCommentView::Init() {
  gameObject()->SetActive(false);
  if (_inputField) _inputField->SetTextWithoutNotify("");
  Redraw();
}

void WT_InputCommentView::Show(std::function<void()> onComplete) {
  gameObject()->SetActive(true);
  PlayDialog(_bgAnimation.Get(), _dialogAnimation.Get(), true, std::move(onComplete));
}

void WT_InputCommentView::Hide(std::function<void()> onComplete) {
  if (_inputField) _inputField->DeactivateInputField();
  engine::Ref<WT_InputCommentView> self(this);
  PlayDialog(_bgAnimation.Get(), _dialogAnimation.Get(), false,
             [self, onComplete = std::move(onComplete)] {
               // The object goes inactive only after the closing animation, and before onComplete,
               // which therefore finds the dialog hidden.
               if (self) self->gameObject()->SetActive(false);
               if (onComplete) onComplete();
             });
}

void WT_InputCommentView::SetData(const WTUserData& member) {
  if (_inputField && !member.comment.empty()) _inputField->SetTextWithoutNotify(member.comment);
  Redraw();
}

void WT_InputCommentView::InputFieldOnValueChanged(const std::string& text) {
  std::string kept = DropAstral(text);
  // Writing back without notifying keeps this handler from triggering itself.
  if (_inputField && kept != text) _inputField->SetTextWithoutNotify(kept);
  Redraw();
}

void WT_InputCommentView::InputFieldOnEndEdit(const std::string&) { Redraw(); }

void WT_InputCommentView::OnClickSave() {
  if (!CanSave()) return;
  if (_onClickSaveListener) _onClickSaveListener(Text());
}

void WT_InputCommentView::Redraw() {
  std::size_t count = Utf16Length(Text());
  bool fits = count <= MaxCount;
  if (_textCount) {
    _textCount->SetText(std::to_string(count) + "/" + std::to_string(MaxCount));
    _textCount->SetColor(fits ? CountColor : OverColor);
  }
  if (_saveButton) _saveButton->SetActive(fits);
  if (_saveButtonDisable) _saveButtonDisable->SetActive(!fits);
}

}  // namespace work_timer
