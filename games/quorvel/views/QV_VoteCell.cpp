/*
 * Backs one selectable candidate: a tap on the button turns the selection mark on and hands the
 * cell to its listener, which can then read the user id SetData stored.
 */
#include "games/quorvel/views/QV_VoteCell.h"

#include "games/quorvel/views/QVCandidateParts.h"

namespace quorvel {

void QV_VoteCell::Awake() {
  if (!_button) return;
  engine::Ref<QV_VoteCell> self(this);
  _click = _button->onClick.Connect([self] {
    if (self) self->OnClick();
  });
}

void QV_VoteCell::Init() {
  gameObject()->SetActive(false);
  if (_playerIcon) _playerIcon->Init();
  if (_selectableImage) _selectableImage->SetActive(false);
  _userID = 0;
  SetInteractable(true);
}

void QV_VoteCell::SetData(const QVAnswerData* candidate) {
  if (_selectableImage) _selectableImage->SetActive(false);
  if (!candidate) return;
  ShowCandidate(_playerIcon.Get(), _abbreviationText.Get(), candidate->user_image,
                candidate->user_name);
  _userID = candidate->user_id;
}

void QV_VoteCell::OnClick() {
  // The mark comes first, so a listener that asks this cell IsSelected already sees the new
  // choice.
  if (_selectableImage) _selectableImage->SetActive(true);
  if (_onClickListener) _onClickListener(this);
}

}  // namespace quorvel
