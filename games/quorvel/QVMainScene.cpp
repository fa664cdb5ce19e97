/*
 * Runs the voting game's scene from two inputs, server pushes and reconnects, both hooked up in
 * Start and dropped in OnDestroy. A push goes through ReceiveListener, which merges its JSON into
 * QVGameDataManager and then dispatches to an On method; those methods read the manager and not
 * the JSON, so the merge has to come first. A reconnect fetches the record and lets StateSync pick
 * the screen. Both paths can end in Next, whose single timer asks for the next question until
 * OnNext stops it.
 */
#include "games/quorvel/QVMainScene.h"

#include "engine/GameObject.h"
#include "engine/Timers.h"
#include "engine/input/Touches.h"
#include "frame/data/ApplicationDataManager.h"
#include "frame/content/AssetManager.h"
#include "frame/bridge/FirebaseAnalytics.h"
#include "frame/util/IfAlive.h"
#include "frame/scenes/Template.h"
#include "frame/util/Util.h"
#include "games/quorvel/QVChannels.h"
#include "games/quorvel/QVReceiverHandler.h"
#include "games/quorvel/data/QVGameDataManager.h"
#include "games/quorvel/flow/QVStateGameSync.h"
#include "games/quorvel/flow/QVStatePastVotingResult.h"
#include "games/quorvel/flow/QVStateRuleSetting.h"
#include "games/quorvel/flow/QVStateTitleLoading.h"
#include "games/quorvel/play/QVStateGameFinish.h"
#include "games/quorvel/play/QVStateGameResult.h"
#include "games/quorvel/play/QVStateGameResultTitle.h"
#include "games/quorvel/play/QVStateGameStart.h"
#include "games/quorvel/play/QVStateGameVoting.h"
#include "games/quorvel/play/QVStateResult.h"
#include "games/quorvel/ui/QV_UIController.h"
#include "server/Network.h"
#include "server/NetworkManager.h"

namespace quorvel {

void QVMainScene::Start() {
  initState(false);
  engine::input::Touches::Of(world()).SetMultiTouchEnabled(false);
  ChangeState<QVStateTitleLoading>();
  if (QVGameDataManager* data = QVGameDataManager::Instance()) {
    // The record of an earlier launch in this run must not leak into this one.
    data->ClearGameData();
  } else if (const auto* builder = TemplateRegistry::Find(GameDataManagerTemplate)) {
    // With no manager yet, one is built from its template and moved to the manager scene; a later
    // Start that finds it takes the clearing branch above instead.
    if (engine::GameObject* manager = (*builder)(nullptr))
      common::Util::MoveGameObjectToManagerScene(manager);
  }
  if (QVReceiverHandler* handler = QVReceiverHandler::Instance()) {
    // The connections are kept so OnDestroy can cut them, and IfAlive guards the callbacks against
    // a scene root that is already gone.
    _receiveConnection =
        handler->_onReceiveListener.Connect(common::IfAlive(this, &QVMainScene::ReceiveListener));
    _reconnectConnection =
        handler->OnResyncListener().Connect(common::IfAlive(this, &QVMainScene::ReconnectListener));
  }
}

void QVMainScene::OnDestroy() {
  _receiveConnection.Disconnect();
  _reconnectConnection.Disconnect();
  _nextDisposable.Dispose();
}

void QVMainScene::SendViewLog(const std::string& key, const std::string& value) {
  if (auto* bridge = UnityMessageManagerWrapper::Instance())
    bridge->SendLog(std::string(Constants::FIREBASE_EVENT_NAME), key, value);
}

void QVMainScene::ReceiveListener(NetworkDataType type, const std::string& json) {
  engine::Log::Info("ReceiveListener " + std::string(QVReceiverHandler::TypeName(type)) +
                    ", json:" + json);
  StateManager* states = StateManager::Instance();
  auto* app = common::ApplicationDataManager::Instance();
  // An observer joins from the record it reads once loaded; pushes before that are dropped.
  if (app && app->IsObserver() && states && states->GetCurrentState<QVStateTitleLoading>()) return;
  // Runs before SetGameData, so a listener can still compare the pushed JSON with the record as it
  // stood.
  if (QVReceiverHandler* handler = QVReceiverHandler::Instance())
    handler->_onPreReceiveListener.Invoke(type, json);
  QVGameDataManager* data = QVGameDataManager::Instance();
  if (!data) return;
  data->SetGameData(json);
  Channels().Dispatch(*this, type);
}

// A ready push changes no screen: it only logs the ready users, as an empty list when the record
// has none.
void QVMainScene::OnReady() {
  if (QVGameDataManager* data = QVGameDataManager::Instance())
    FirebaseAnalytics::ContentView::LogReceiveReady(
        data->GameData().ready_user_ids.value_or(std::vector<int32_t>{}));
}

// Rearms the latch that OnConfirmResult sets, so the newly created game can show its finish screen
// once.
void QVMainScene::OnCreate() { _changeStateResultOnce = false; }

void QVMainScene::OnNext() {
  // The poll reads current_order at each tick, and the merge has already moved it on. Left
  // running, it would ask to move past the question that is just starting.
  StopNext();
  ChangeState<QVStateGameStart>();
}

void QVMainScene::OnVote() { ChangeState<QVStateGameResultTitle>(); }

// Either ends the game or starts the poll for the next question, depending on the merged record.
// Without a data manager it does nothing.
void QVMainScene::OnConfirmResult() {
  QVGameDataManager* data = QVGameDataManager::Instance();
  if (!data) return;
  if (data->IsFinished()) {
    // A repeated finish push (the server re-sends a step to a late asker) changes nothing.
    if (_changeStateResultOnce) return;
    _changeStateResultOnce = true;
    ChangeState<QVStateGameFinish>();
    return;
  }
  // A confirmation re-sent for the question before (this client's late confirm) must not
  // restart the poll over a question whose result window has not even begun.
  StateManager* states = StateManager::Instance();
  bool asking = states && (states->GetCurrentState<QVStateGameStart>() ||
                           states->GetCurrentState<QVStateGameVoting>());
  // With a result window starting at 1000, a confirmation at 990 during voting is dropped, while
  // one at 1000 goes on to Next. On screens other than start and voting the clock is not
  // consulted.
  if (asking && common::Util::UnixTimeStampNow() < data->GameData().result_time.start) {
    engine::Log::Info("QVMainScene: a confirmation of an earlier question, ignored");
    return;
  }
  Next();
}

void QVMainScene::OnFinishConfirmResult() { ChangeState<QVStateResult>(); }
void QVMainScene::OnPastVotingResultsOpen() { ChangeState<QVStatePastVotingResult>(); }
void QVMainScene::OnPastVotingResultsClose() { ChangeState<QVStateRuleSetting>(); }

void QVMainScene::OnRestart() {
  // The restart push has been merged by now, so this discards its record too, and the sync state
  // starts from an empty one.
  if (QVGameDataManager* data = QVGameDataManager::Instance()) data->ClearGameData();
  ChangeState<QVStateGameSync>();
}

void QVMainScene::ReconnectListener() {
  StateManager* states = StateManager::Instance();
  // Loading and the sync state read the record themselves; a lost "ready" goes again.
  if (auto* loading = states ? states->GetCurrentState<QVStateTitleLoading>() : nullptr) {
    loading->SendReadyAgain();
    return;
  }
  if (states && states->GetCurrentState<QVStateGameSync>()) return;
  NetworkManager* net = NetworkManager::Instance();
  if (!net) return;
  // The reply arrives later, so IfAlive skips it when the scene root has gone, and the data
  // manager is looked up afresh inside.
  net->QuorvelGetInfo(
      common::IfAlive(this, [](QVMainScene& self, const std::shared_ptr<Network>& request) {
        QVGameDataManager* data = QVGameDataManager::Instance();
        if (!data) return;
        data->SetGameData(request ? request->DataAsText() : std::string());
        self.StateSync(data->GameData());
      }));
}

QVMainScene::SyncTarget QVMainScene::StateSyncTarget(const QVGameData& record, int64_t now) {
  // The first row that holds decides.
  if (!record.IsRuleCreated())
    return record.show_past_voting_results ? SyncTarget::PastVotingResult : SyncTarget::RuleSetting;
  // Tested before the clocks, because a finished game whose windows have both passed would
  // otherwise match PollNext and wait for a question.
  if (record.is_finished) return SyncTarget::Result;
  // Needs both windows over. With voting over and the result window still open the next row gives
  // GameResult; while voting is open the answer is GameVoting, whatever IsResultTimeUp says.
  if (record.IsTimeUp(now) && record.IsResultTimeUp(now)) return SyncTarget::PollNext;
  if (record.IsTimeUp(now)) return SyncTarget::GameResult;
  return SyncTarget::GameVoting;
}

// Reconnecting in the middle of a screen is harmless to it, since ChangeState does not enter a
// state already shown.
void QVMainScene::StateSync(const QVGameData& record) {
  switch (StateSyncTarget(record, common::Util::UnixTimeStampNow())) {
    case SyncTarget::PastVotingResult:
      ChangeState<QVStatePastVotingResult>();
      break;
    case SyncTarget::RuleSetting:
      ChangeState<QVStateRuleSetting>();
      break;
    case SyncTarget::Result:
      ChangeState<QVStateResult>();
      break;
    case SyncTarget::PollNext:
      // Both windows are over: the screen stays until the next question's push.
      Next();
      break;
    case SyncTarget::GameResult:
      ChangeState<QVStateGameResult>();
      break;
    case SyncTarget::GameVoting:
      ChangeState<QVStateGameVoting>();
      break;
  }
}

// Input is switched off while waiting, and this class does not switch it on again.
void QVMainScene::Next() {
  if (QV_UIController* ui = QV_UIController::Instance()) ui->SetInteractable(false);
  // Disposing the earlier timer first keeps a single poll running however often Next is called.
  _nextDisposable.Dispose();
  // Ticks come at 0, 5, 10 seconds and so on, each sending the current question's number; on
  // question 3 it sends 3 until a push changes the record. A tick without a network or data
  // manager is skipped and the timer carries on. AddTo ties the timer to this object's lifetime.
  _nextDisposable = engine::rx::Timer(0, NextPollSeconds, [](int64_t) {
                      NetworkManager* net = NetworkManager::Instance();
                      QVGameDataManager* data = QVGameDataManager::Instance();
                      if (!net || !data) return;
                      net->QuorvelNext(data->GameData().current_order, {});
                    }).AddTo(this);
}

// Has to run before Share can show anything. Repeated calls keep the first controller, and a
// failed instantiation leaves it null, so a later call tries again.
void QVMainScene::LoadShareController() {
  if (_shareController) return;
  engine::GameObject* go =
      common::AssetManager::InstantiateByName(std::string(ShareControllerTemplate), nullptr);
  _shareController = go ? go->GetComponent<common::ShareController>() : nullptr;
  if (_shareController) _shareController->SetSize(ShareWidth, ShareHeight);
}

void QVMainScene::Share(common::ShareController::Param param) {
  if (auto* bridge = UnityMessageManagerWrapper::Instance())
    bridge->SendLog("share", "name", "quorvel");
  QVGameDataManager* data = QVGameDataManager::Instance();
  // Replaces any hashtag the caller put in param; it is empty when there is no data manager.
  param._hashTag = data ? data->HashTag() : std::string();
  if (_shareController) _shareController->Share(param);
}

}  // namespace quorvel
