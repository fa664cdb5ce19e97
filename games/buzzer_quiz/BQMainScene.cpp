#include "games/buzzer_quiz/BQMainScene.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Timers.h"
#include "frame/ApplicationDataManager.h"
#include "frame/FirebaseAnalytics.h"
#include "frame/Template.h"
#include "frame/Util.h"
#include "games/buzzer_quiz/BQReceiverHandler.h"
#include "games/buzzer_quiz/data/BQDataTemplates.h"
#include "games/buzzer_quiz/data/BQGameDataManager.h"
#include "games/buzzer_quiz/flow/BQStateGameSync.h"
#include "games/buzzer_quiz/flow/BQStateTitleLoading.h"
#include "games/buzzer_quiz/play/BQPlayerIconManager.h"
#include "games/buzzer_quiz/play/BQStateGameMain.h"
#include "games/buzzer_quiz/play/BQStateGameStandby.h"
#include "games/buzzer_quiz/play/BQStateGameStart.h"
#include "server/NetworkManager.h"
#include "ui/audio/AudioManager.h"

namespace buzzer_quiz {

void BQMainScene::Start() {
  if (BQReceiverHandler* handler = BQReceiverHandler::Instance()) {
    engine::Ref<BQMainScene> self(this);
    _receiveConnection = handler->_onReceiveListener.Connect(
        [self](NetworkDataType type, const std::string& message) {
          if (self) self->ReceiveListener(type, message);
        });
  }
  initState(false);
  if (const auto* builder = TemplateRegistry::Find(GameDataManagerTemplate)) {
    if (engine::GameObject* manager = (*builder)(nullptr))
      common::Util::MoveGameObjectToManagerScene(manager);
  } else {
    engine::Log::Error("no template " + std::string(GameDataManagerTemplate));
  }
  if (auto* audio = common::AudioManager::Instance()) audio->Init(common::AudioPlayerType::Simple);
  ChangeState<BQStateTitleLoading>();
}

void BQMainScene::FindStateGameMain() {
  if (_stateRoot) _stateGameMain = _stateRoot->GetComponentInChildren<BQStateGameMain>(true);
}

void BQMainScene::OnDestroy() {
  _receiveConnection.Disconnect();
  _nextDisposable.Dispose();
}

void BQMainScene::ReceiveListener(NetworkDataType type, const std::string& message) {
  StateManager* states = StateManager::Instance();
  // The standby state merges what it needs itself.
  if (states && states->GetCurrentState<BQStateGameStandby>()) return;
  engine::Log::Info("ReceiveListener " + std::string(BQReceiverHandler::TypeName(type)) +
                    ", json:" + message);
  auto* app = common::ApplicationDataManager::Instance();
  if (app && app->IsObserver() && states && states->GetCurrentState<BQStateTitleLoading>()) return;
  BQGameDataManager* data = BQGameDataManager::Instance();
  if (!data) {
    engine::Log::Warning("BQGameDataManager missing");
    return;
  }
  data->SetGameData(message);
  Dispatch(type);
}

void BQMainScene::Dispatch(NetworkDataType type) {
  BQGameDataManager* data = BQGameDataManager::Instance();
  const BQGameData& record = data->GameData();
  auto* main = dynamic_cast<BQStateGameMain*>(_stateGameMain.Get());
  switch (type) {
    case NetworkDataType::Ready:
      FirebaseAnalytics::ContentView::LogReceiveReady(
          record.ready_user_ids.value_or(std::vector<int32_t>{}));
      break;
    case NetworkDataType::Next:
      _nextDisposable.Dispose();
      ChangeState<BQStateGameStart>();
      break;
    case NetworkDataType::PressBuzzer:
      if (main) main->PressBuzzer(record);
      break;
    case NetworkDataType::Answer:
      if (main) main->Answer(record);
      if (BQPlayerIconManager* icons = BQPlayerIconManager::Instance())
        if (data->PreGameData()) icons->Answer(*data->PreGameData(), record);
      break;
    case NetworkDataType::AnswerTimeUp:
      engine::Log::Info("解答時間切れ");
      if (main) main->AnswerTimeUp(record);
      break;
    case NetworkDataType::BuzzerTimeUp:
      if (main) main->BuzzerTimeUp(record);
      break;
    case NetworkDataType::Restart:
      data->ClearGameData();
      ChangeState<BQStateGameSync>();
      break;
    default:
      break;
  }
}

void BQMainScene::Next() {
  _nextDisposable.Dispose();
  _nextDisposable = engine::rx::Timer(0, NextRepeatSeconds, [](int64_t) {
                      NetworkManager* net = NetworkManager::Instance();
                      BQGameDataManager* data = BQGameDataManager::Instance();
                      if (!net || !data) return;
                      net->BuzzerQuizNext(data->GameData().quiz_progress, {});
                    }).AddTo(this);
}

}  // namespace buzzer_quiz
