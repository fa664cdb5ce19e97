/*
 * Requests the game record on entry, merges the reply and picks the next state from the merged
 * record.
 */
#include "games/buzzer_quiz/flow/BQStateGameSync.h"

#include "engine/Object.h"
#include "games/buzzer_quiz/BQMainScene.h"
#include "games/buzzer_quiz/data/BQGameDataManager.h"
#include "games/buzzer_quiz/flow/BQStateRuleSetting.h"
#include "games/buzzer_quiz/play/BQStateGameResult.h"
#include "games/buzzer_quiz/play/BQStateGameStandby.h"
#include "server/NetworkManager.h"

namespace buzzer_quiz {

void BQStateGameSync::OnEnable() {
  NetworkManager* net = NetworkManager::Instance();
  if (!net) return;
  engine::Ref<BQStateGameSync> self(this);
  // The reply may arrive after this state is destroyed, so the callback holds a Ref and tests it.
  net->BuzzerQuizGetInfo([self](const std::string& text) {
    if (self) self->OnReply(text);
  });
}

void BQStateGameSync::OnReply(const std::string& text) {
  // A reply that leaves the state is stale.
  if (!IsActiveAndEnabled()) return;
  BQGameDataManager* data = BQGameDataManager::Instance();
  if (!data) return;
  // A reply that cannot be merged changes nothing, and the choice below then goes by the record
  // already held.
  data->SetGameData(text);
  // Tested before progress, since a finished game can still have quiz_progress above 0.
  if (data->IsFinished()) {
    BQMainScene::ChangeState<BQStateGameResult>();
    return;
  }
  if (data->IsInProgress()) {
    BQMainScene::ChangeState<BQStateGameStandby>();
    return;
  }
  BQMainScene::ChangeState<BQStateRuleSetting>();
}

}  // namespace buzzer_quiz
