/*
 * Puts up the standby view and listens on BQReceiverHandler until a push decides where the client
 * goes next. A Result push leads to BQStateGameResult and a Next push to BQStateGameStart. In both
 * cases the message is merged into BQGameDataManager before the state changes, because the next
 * state reads its record from there. OnDisable undoes what OnEnable set up, so the listener lives
 * only as long as the screen.
 */
#include "games/buzzer_quiz/play/BQStateGameStandby.h"

#include "engine/GameObject.h"
#include "frame/states/StateManager.h"
#include "games/buzzer_quiz/BQReceiverHandler.h"
#include "games/buzzer_quiz/data/BQGameDataManager.h"
#include "games/buzzer_quiz/play/BQPlayTemplates.h"
#include "games/buzzer_quiz/play/BQStateGameResult.h"
#include "games/buzzer_quiz/play/BQStateGameStart.h"
#include "server/NetworkManager.h"
#include "server/UserDataManager.h"

namespace buzzer_quiz {

void BQStateGameStandby::OnEnable() {
  engine::GameObject* root = UIRoots().empty() ? gameObject() : UIRoots().front();
  go = BQPlayTemplates::Instantiate(BQPlayTemplates::GameStandbyView, root);
  if (BQReceiverHandler* handler = BQReceiverHandler::Instance()) {
    // The handler keeps the callback, so it holds a Ref that is tested on each push instead of a
    // bare pointer to this state.
    engine::Ref<BQStateGameStandby> self(this);
    _receiveConnection = handler->_onReceiveListener.Connect(
        [self](Constants::NetworkDataType type, const std::string& message) {
          if (self) self->ReceiveListener(type, message);
        });
  }
  BQGameDataManager* data = BQGameDataManager::Instance();
  if (!data) return;
  const BQGameData& record = data->GameData();
  // Coming back in the middle of one's own answer gives the turn up.
  if (record.answer_status == Constants::AnswerStatus::Answering &&
      record.answer_user_id == common::UserDataManager::UserID())
    if (NetworkManager* network = NetworkManager::Instance())
      network->BuzzerQuizAnswerTimeUp(record.quiz_progress, {});
}

void BQStateGameStandby::ReceiveListener(Constants::NetworkDataType type,
                                         const std::string& message) {
  using Type = Constants::NetworkDataType;
  // Other pushes are dropped before SetGameData, so they leave the stored record as it was.
  if (type != Type::Result && type != Type::Next) return;
  if (!gameObject()->ActiveInHierarchy()) return;
  if (BQGameDataManager* data = BQGameDataManager::Instance()) data->SetGameData(message);
  StateManager* states = StateManager::Instance();
  if (!states) return;
  if (type == Type::Result)
    states->ChangeState<BQStateGameResult>();
  else
    states->ChangeState<BQStateGameStart>();
}

void BQStateGameStandby::OnDisable() {
  // Disconnecting comes first, so no push can start another state change while the view is being
  // taken down.
  _receiveConnection.Disconnect();
  if (go) engine::Destroy(go.Get());
  go = nullptr;
}

}  // namespace buzzer_quiz
