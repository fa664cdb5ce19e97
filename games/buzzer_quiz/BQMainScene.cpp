/*
 * Drives the buzzer quiz from server pushes. A push is merged into the BQGameDataManager record
 * first and then dispatched through the channel table, because the handlers here read the merged
 * record and not the message. When the pushes no longer match the question on screen, or the
 * receiver handler asks for it, the whole record is fetched again and StateSync picks the state
 * that fits it. Handlers look up the managers and the question state at each call and do nothing
 * when one they need is absent.
 */
#include "games/buzzer_quiz/BQMainScene.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Timers.h"
#include "frame/data/ApplicationDataManager.h"
#include "frame/bridge/FirebaseAnalytics.h"
#include "frame/util/IfAlive.h"
#include "frame/scenes/Template.h"
#include "frame/util/Util.h"
#include "games/buzzer_quiz/BQChannels.h"
#include "games/buzzer_quiz/BQReceiverHandler.h"
#include "games/buzzer_quiz/data/BQDataTemplates.h"
#include "games/buzzer_quiz/data/BQGameDataManager.h"
#include "games/buzzer_quiz/flow/BQStateGameSync.h"
#include "games/buzzer_quiz/flow/BQStateRuleSetting.h"
#include "games/buzzer_quiz/flow/BQStateTitleLoading.h"
#include "games/buzzer_quiz/play/BQPlayerIconManager.h"
#include "games/buzzer_quiz/play/BQStateGameMain.h"
#include "games/buzzer_quiz/play/BQStateGameResult.h"
#include "games/buzzer_quiz/play/BQStateGameStandby.h"
#include "games/buzzer_quiz/play/BQStateGameStart.h"
#include "server/NetworkManager.h"
#include "ui/audio/AudioManager.h"

namespace buzzer_quiz {

// The listeners are bound through IfAlive, as the handler may outlive this scene. The data manager
// is built and the audio set up before the change to the loading state, so that state starts with
// both in place. A missing template is only logged; the scene still starts.
void BQMainScene::Start() {
  if (BQReceiverHandler* handler = BQReceiverHandler::Instance()) {
    _receiveConnection =
        handler->_onReceiveListener.Connect(common::IfAlive(this, &BQMainScene::ReceiveListener));
    _resyncConnection =
        handler->OnResyncListener().Connect(common::IfAlive(this, &BQMainScene::Resync));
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

// Caches the question state that GameMain hands to the push handlers. Without a state root the
// cached value stays as it was.
void BQMainScene::FindStateGameMain() {
  if (_stateRoot) _stateGameMain = _stateRoot->GetComponentInChildren<BQStateGameMain>(true);
}

// Cuts both subscriptions and stops the repeating request that Next may have left running.
void BQMainScene::OnDestroy() {
  _receiveConnection.Disconnect();
  _resyncConnection.Disconnect();
  _nextDisposable.Dispose();
}

// Filters, merges, checks and then dispatches a push, in that order. The early returns come before
// the merge, so a push dropped there leaves the record untouched.
void BQMainScene::ReceiveListener(NetworkDataType type, const std::string& message) {
  StateManager* states = StateManager::Instance();
  // The standby state merges what it needs itself.
  if (states && states->GetCurrentState<BQStateGameStandby>()) return;
  engine::Log::Info("ReceiveListener " + std::string(BQReceiverHandler::TypeName(type)) +
                    ", json:" + message);
  auto* app = common::ApplicationDataManager::Instance();
  // An observer still on the title loading state ignores pushes altogether.
  if (app && app->IsObserver() && states && states->GetCurrentState<BQStateTitleLoading>()) return;
  BQGameDataManager* data = BQGameDataManager::Require();
  if (!data) return;
  data->SetGameData(message);
  // A push of another question than the one on screen means pushes were lost (a "next", say):
  // the old screen must not act on it, so the game reads its record again.
  BQStateGameMain* main = states ? states->GetCurrentState<BQStateGameMain>() : nullptr;
  // With question 3 on screen and a merged record at 4, an Answer push is not dispatched and a
  // resync starts instead, though its data stays merged. Next and Restart are exempt because they
  // are expected to move the record away from the question shown.
  if (main && type != NetworkDataType::Next && type != NetworkDataType::Restart &&
      main->ShownProgress() != data->GameData().quiz_progress) {
    engine::Log::Warning("BQMainScene: a push of question " +
                         std::to_string(data->GameData().quiz_progress) + " while question " +
                         std::to_string(main->ShownProgress()) + " is on screen");
    Resync();
    return;
  }
  Channels().Dispatch(*this, type);
}

// Null when nothing is cached or the cached object is of another type, so callers test the result.
BQStateGameMain* BQMainScene::GameMain() const {
  return dynamic_cast<BQStateGameMain*>(_stateGameMain.Get());
}

void BQMainScene::LogReady() {
  if (BQGameDataManager* data = BQGameDataManager::Instance())
    FirebaseAnalytics::ContentView::LogReceiveReady(
        data->GameData().ready_user_ids.value_or(std::vector<int32_t>{}));
}

void BQMainScene::PressBuzzer() {
  BQGameDataManager* data = BQGameDataManager::Instance();
  if (BQStateGameMain* main = GameMain(); main && data) main->PressBuzzer(data->GameData());
}

// The icons compare the record before the merge with the one after it, so they are skipped when
// there is no previous record. The question state needs only the current one.
void BQMainScene::Answer() {
  BQGameDataManager* data = BQGameDataManager::Instance();
  if (!data) return;
  if (BQStateGameMain* main = GameMain()) main->Answer(data->GameData());
  if (BQPlayerIconManager* icons = BQPlayerIconManager::Instance())
    if (data->PreGameData()) icons->Answer(*data->PreGameData(), data->GameData());
}

void BQMainScene::AnswerTimeUp() {
  engine::Log::Info("解答時間切れ");
  BQGameDataManager* data = BQGameDataManager::Instance();
  if (BQStateGameMain* main = GameMain(); main && data) main->AnswerTimeUp(data->GameData());
}

void BQMainScene::BuzzerTimeUp() {
  BQGameDataManager* data = BQGameDataManager::Instance();
  if (BQStateGameMain* main = GameMain(); main && data) main->BuzzerTimeUp(data->GameData());
}

// The table runs this for Restart, after ReceiveListener has merged that push, so the clearing
// comes after the merge and not before it.
void BQMainScene::ClearGameData() {
  if (BQGameDataManager* data = BQGameDataManager::Instance()) data->ClearGameData();
}

// Fetches the full record and lets StateSync act on it. The reply arrives later, so the data
// manager is looked up again inside the callback, and a reply that SetGameData refuses changes no
// state.
void BQMainScene::Resync() {
  NetworkManager* net = NetworkManager::Instance();
  if (!net) return;
  engine::Log::Info("BQMainScene: resync");
  StateManager* states = StateManager::Instance();
  // A "ready" lost in the socket gap would hold every player on the title screen.
  if (auto* loading = states ? states->GetCurrentState<BQStateTitleLoading>() : nullptr)
    loading->SendReadyAgain();
  net->BuzzerQuizGetInfo(common::IfAlive(this, [](BQMainScene& self, const std::string& text) {
    BQGameDataManager* data = BQGameDataManager::Require();
    if (!data || !data->SetGameData(text)) return;
    self.StateSync();
  }));
}

// Moves to the state the record calls for, and stays put where the current state is already right.
// The order of checks matters: a finished record leads to the result state before question numbers
// are compared, so a matching number cannot hold a finished game on the question screen.
void BQMainScene::StateSync() {
  StateManager* states = StateManager::Instance();
  BQGameDataManager* data = BQGameDataManager::Instance();
  if (!states || !data) return;
  // Loading, rule setting, standby and the sync state follow the record by themselves.
  if (states->GetCurrentState<BQStateTitleLoading>() ||
      states->GetCurrentState<BQStateRuleSetting>() ||
      states->GetCurrentState<BQStateGameStandby>() || states->GetCurrentState<BQStateGameSync>())
    return;
  if (data->IsFinished()) {
    if (!states->GetCurrentState<BQStateGameResult>()) ChangeState<BQStateGameResult>();
    return;
  }
  // A question state that shows another question than the record's has missed pushes.
  BQStateGameMain* main = states->GetCurrentState<BQStateGameMain>();
  // With question 2 shown and the record at 2 nothing happens; with the record at 3 control falls
  // through to the sync state at the end.
  if (main && main->ShownProgress() == data->GameData().quiz_progress) return;
  // The record is not finished here, yet the start and result states are left to run on and are
  // not interrupted by a sync.
  if (states->GetCurrentState<BQStateGameStart>() || states->GetCurrentState<BQStateGameResult>())
    return;
  ChangeState<BQStateGameSync>();
}

// Asks for the next question at once and then every NextRepeatSeconds, so a lost request is
// repeated. The table binds StopNext to the Next push. Disposing the old timer first keeps a
// second call from running two side by side. Each tick reads quiz_progress afresh, so the request
// names the question the record holds at that moment.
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
