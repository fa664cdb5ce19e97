/*
 * Switches one candidate between a tappable button and a struck-out look, and reports taps by
 * index.
 */
#include "games/buzzer_quiz/play/BQAnswerGroupCell.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace buzzer_quiz {

void BQAnswerGroupCell::SetData(int index, const std::string& text) {
  // This index, not the character, is what a tap reports, so equal characters remain distinct
  // picks.
  _index = index;
  if (_text) _text->SetText(text);
  // Both looks carry the text, so SetActive and SetInActive need only switch objects.
  if (_disabelText) _disabelText->SetText(text);
}

void BQAnswerGroupCell::SetActive() {
  if (_button) {
    _button->gameObject()->SetActive(true);
    _button->SetInteractable(true);
  }
  if (_disable) _disable->SetActive(false);
}

void BQAnswerGroupCell::SetInActive() {
  if (_button) {
    _button->gameObject()->SetActive(false);
    _button->SetInteractable(false);
  }
  if (_disable) _disable->SetActive(true);
}

void BQAnswerGroupCell::OnClickButton() {
  if (_onClickListener) _onClickListener(_index);
}

bool BQAnswerGroupCell::IsStruckOut() const { return _disable && _disable->ActiveSelf(); }
std::string BQAnswerGroupCell::Text() const { return _text ? _text->text() : std::string(); }

}  // namespace buzzer_quiz
