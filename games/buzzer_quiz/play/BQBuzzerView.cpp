/*
 * Chooses the buzzer's look and whether it can be pressed from the local player's entry in the
 * game data. Show makes the decision, and ShowLook applies it by switching the button and two
 * images so that one look is visible. The current look is read back from those images rather than
 * stored.
 */
#include "games/buzzer_quiz/play/BQBuzzerView.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "frame/data/ApplicationDataManager.h"
#include "games/buzzer_quiz/data/BQGameDataManager.h"
#include "server/UserDataManager.h"

namespace buzzer_quiz {

void BQBuzzerView::Show(const BQGameData& gameData) {
  gameObject()->SetActive(true);
  const int32_t self = common::UserDataManager::UserIDWithExceptObserver();
  const BQGamePlayerData* entry = BQGameDataManager::GetPlayerData(gameData, self);
  // A user without a player entry sees the default look but cannot press it.
  if (!entry) {
    ShowDefaultButton();
    if (_buzzerButton) _buzzerButton->SetInteractable(false);
  } else if (entry->can_answer) {
    if (_buzzerButton) _buzzerButton->SetInteractable(true);
    // Both conditions are needed: if the local user is 7, answer_user_id 7 with status Answering
    // gives the active look, while the same id with another status gives the default one.
    if (gameData.answer_user_id == self &&
        gameData.answer_status == Constants::AnswerStatus::Answering)
      ShowActiveButton();
    else
      ShowDefaultButton();
  } else {
    ShowDisableButton();
  }
  // Comes last because the branches above may have enabled the button; an observer must not press
  // it.
  auto* app = common::ApplicationDataManager::Instance();
  if (app && app->IsObserver() && _buzzerButton) _buzzerButton->SetInteractable(false);
}

void BQBuzzerView::ShowDefaultButton() { ShowLook(true, false, false); }

void BQBuzzerView::ShowActiveButton() { ShowLook(false, true, false); }

void BQBuzzerView::ShowDisableButton() { ShowLook(false, false, true); }

// Each look's image carries its own label ("PUSH!", "×"): the image's object follows the
// image, so a label is never drawn over another look.
void BQBuzzerView::ShowLook(bool button, bool active, bool disable) {
  if (_buzzerButton) _buzzerButton->gameObject()->SetActive(button);
  for (auto [image, on] :
       {std::pair{_buzzerButtonActive.Get(), active}, std::pair{_buzzerDisable.Get(), disable}}) {
    if (!image) continue;
    image->SetEnabled(on);
    image->gameObject()->SetActive(on);
  }
}

void BQBuzzerView::Hide() { gameObject()->SetActive(false); }

// Default is the fallback when neither image is shown, even if the button is missing.
BQBuzzerView::Look BQBuzzerView::CurrentLook() const {
  auto shown = [](const engine::ui::Image* image) {
    return image && image->Enabled() && image->gameObject()->ActiveSelf();
  };
  if (shown(_buzzerButtonActive.Get())) return Look::Active;
  if (shown(_buzzerDisable.Get())) return Look::Disable;
  return Look::Default;
}

bool BQBuzzerView::IsInteractable() const {
  // The active and disabled looks switch the button's object off, so this is false for them
  // whatever the interactable flag says.
  return _buzzerButton && _buzzerButton->gameObject()->ActiveInHierarchy() &&
         _buzzerButton->interactable();
}

}  // namespace buzzer_quiz
