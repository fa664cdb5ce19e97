/*
 * Shows the icon of the user named in the record's answer_user_id, activating the object before
 * the icon is initialised, and hides it again by deactivating the object.
 */
#include "games/buzzer_quiz/play/BQRightToAnswerView.h"

#include "engine/GameObject.h"
#include "games/buzzer_quiz/play/BQPlayerBadge.h"

namespace buzzer_quiz {

void BQRightToAnswerView::Show(const BQGameData& gameData) {
  gameObject()->SetActive(true);
  if (_playerIcon)
    _playerIcon->Init(gameData.answer_user_id, BQPlayerBadge::FrameColor::White, true, false, 0,
                      0.96f);
}

void BQRightToAnswerView::Hide() { gameObject()->SetActive(false); }

}  // namespace buzzer_quiz
