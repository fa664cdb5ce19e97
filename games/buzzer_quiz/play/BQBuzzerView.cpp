#include "games/buzzer_quiz/play/BQBuzzerView.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "frame/ApplicationDataManager.h"
#include "games/buzzer_quiz/data/BQGameDataManager.h"
#include "server/UserDataManager.h"

namespace buzzer_quiz {

void BQBuzzerView::Show(const BQGameData& gameData) {
  gameObject()->SetActive(true);
  const int32_t self = common::UserDataManager::UserIDWithExceptObserver();
  const BQGamePlayerData* entry = BQGameDataManager::GetPlayerData(gameData, self);
  if (!entry) {
    ShowDefaultButton();
    if (_buzzerButton) _buzzerButton->SetInteractable(false);
  } else if (entry->can_answer) {
    if (_buzzerButton) _buzzerButton->SetInteractable(true);
    if (gameData.answer_user_id == self &&
        gameData.answer_status == Constants::AnswerStatus::Answering)
      ShowActiveButton();
    else
      ShowDefaultButton();
  } else {
    ShowDisableButton();
  }
  auto* app = common::ApplicationDataManager::Instance();
  if (app && app->IsObserver() && _buzzerButton) _buzzerButton->SetInteractable(false);
}

void BQBuzzerView::ShowDefaultButton() {
  if (_buzzerButton) _buzzerButton->gameObject()->SetActive(true);
  if (_buzzerButtonActive) _buzzerButtonActive->SetEnabled(false);
  if (_buzzerDisable) _buzzerDisable->SetEnabled(false);
}

void BQBuzzerView::ShowActiveButton() {
  if (_buzzerButton) _buzzerButton->gameObject()->SetActive(false);
  if (_buzzerButtonActive) _buzzerButtonActive->SetEnabled(true);
  if (_buzzerDisable) _buzzerDisable->SetEnabled(false);
}

void BQBuzzerView::ShowDisableButton() {
  if (_buzzerButton) _buzzerButton->gameObject()->SetActive(false);
  if (_buzzerButtonActive) _buzzerButtonActive->SetEnabled(false);
  if (_buzzerDisable) _buzzerDisable->SetEnabled(true);
}

void BQBuzzerView::Hide() { gameObject()->SetActive(false); }

BQBuzzerView::Look BQBuzzerView::CurrentLook() const {
  if (_buzzerButtonActive && _buzzerButtonActive->Enabled()) return Look::Active;
  if (_buzzerDisable && _buzzerDisable->Enabled()) return Look::Disable;
  return Look::Default;
}

bool BQBuzzerView::IsInteractable() const {
  return _buzzerButton && _buzzerButton->gameObject()->ActiveInHierarchy() &&
         _buzzerButton->interactable();
}

}  // namespace buzzer_quiz
