/*
 * Connects the game's push messages and info replies to its state machine. A push is merged into
 * the data manager's record and then dispatched through the channel table, whose row may run a
 * step here, change state, or both. A reconnect reads the whole game again and chooses the state
 * from the merged record's phase. Both listeners are connected in Start and disconnected in
 * OnDestroy.
 */
#include "games/drawing_quiz/DQMainScene.h"

#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/input/Touches.h"
#include "frame/data/ApplicationDataManager.h"
#include "frame/scenes/BackgroundManager.h"
#include "frame/bridge/FirebaseAnalytics.h"
#include "frame/util/IfAlive.h"
#include "frame/scenes/Template.h"
#include "frame/util/Util.h"
#include "games/drawing_quiz/DQChannels.h"
#include "games/drawing_quiz/DQReceiverHandler.h"
#include "games/drawing_quiz/DQTemplates.h"
#include "games/drawing_quiz/data/DQGameDataManager.h"
#include "games/drawing_quiz/draw/DQDrawingManager.h"
#include "games/drawing_quiz/flow/DQStateTitleLoading.h"
#include "games/drawing_quiz/views/DQArt.h"
#include "server/NetworkManager.h"

namespace drawing_quiz {

void DQMainScene::Start() {
  if (DQReceiverHandler* handler = DQReceiverHandler::Instance()) {
    _receiveConnection =
        handler->_onReceiveListener.Connect(common::IfAlive(this, &DQMainScene::ReceiveListener));
    _reconnectConnection =
        handler->OnResyncListener().Connect(common::IfAlive(this, &DQMainScene::ReconnectListener));
  }
  initState(false);
  // One finger draws: a second one must not start a stroke of its own.
  engine::input::Touches::Of(world()).SetMultiTouchEnabled(false);
  // The manager is built only when no instance exists; otherwise the scene goes on with the one it
  // finds. A missing template is logged and the start continues, so the methods below check the
  // instance for null.
  if (!DQGameDataManager::Instance()) {
    if (const auto* builder = TemplateRegistry::Find(GameDataManagerTemplate)) {
      if (engine::GameObject* manager = (*builder)(nullptr))
        common::Util::MoveGameObjectToManagerScene(manager);
    } else {
      engine::Log::Error("no template " + std::string(GameDataManagerTemplate));
    }
  }
  // The title state is entered below, so its background is cached first, and only if that name has
  // no texture yet.
  if (BackgroundManager* background = BackgroundManager::Instance())
    if (!background->CachedTexture(DQStateTitleLoading::BackgroundName))
      background->CacheTexture(DQStateTitleLoading::BackgroundName, DQArt::Background());
  MySceneBase::ChangeState<DQStateTitleLoading>();
}

void DQMainScene::OnDestroy() {
  _receiveConnection.Disconnect();
  _reconnectConnection.Disconnect();
}

void DQMainScene::ReceiveListener(NetworkDataType kind, const std::string& message) {
  StateManager* states = StateManager::Instance();
  auto* app = common::ApplicationDataManager::Instance();
  // While an observer is still on the title state, a push is dropped whole: it is neither merged
  // nor dispatched.
  if (app && app->IsObserver() && states && states->GetCurrentState<DQStateTitleLoading>()) return;
  engine::Log::Info("ReceiveListener " + std::string(DQReceiverHandler::TypeName(kind)) +
                    ", json:" + message);
  // The merge must come before the dispatch: steps such as SendNext and OnConfirmResult read the
  // order and the finished state from the record this push has just updated.
  if (DQGameDataManager* data = DQGameDataManager::Instance()) data->SetGameData(message);
  Channels().Dispatch(*this, kind);
}

void DQMainScene::LogReady() {
  if (DQGameDataManager* data = DQGameDataManager::Instance())
    FirebaseAnalytics::ContentView::LogReceiveReady(
        data->GameData().ready_user_ids.value_or(std::vector<int32_t>{}));
}

// Sends the order held in the merged record. The screen does not change here; the Next push does
// that, through its row in the channel table.
void DQMainScene::SendNext() {
  NetworkManager* net = NetworkManager::Instance();
  DQGameDataManager* data = DQGameDataManager::Instance();
  if (net && data) net->DrawingQuizNext(data->GameData().current_order, {});
}

void DQMainScene::OnConfirmResult() {
  DQGameDataManager* data = DQGameDataManager::Instance();
  if (!data) return;
  // The flag limits this move to one per created game, since OnCreate clears it on the Create
  // push. While the record is unfinished, a confirm asks for the next turn instead.
  if (data->IsFinished() && !_changeStateResultOnce) {
    _changeStateResultOnce = true;
    ChangeState<DQStateGameResult>();
    return;
  }
  SendNext();
}

void DQMainScene::ClearGameData() {
  if (DQGameDataManager* data = DQGameDataManager::Instance()) data->ClearGameData();
}

void DQMainScene::ReconnectListener() {
  NetworkManager* net = NetworkManager::Instance();
  if (!net) return;
  engine::Log::Info("DQMainScene: reconnect");
  // The current state is checked when the reply arrives, not when the request is sent, because it
  // may have changed in between.
  net->DrawingQuizGetInfo(common::IfAlive(this, [](DQMainScene& self, const std::string& reply) {
    StateManager* states = StateManager::Instance();
    // Loading and the resync state read the game themselves.
    if (states && (states->GetCurrentState<DQStateTitleLoading>() ||
                   states->GetCurrentState<DQStateGameSync>()))
      return;
    self.ApplyGameInfo(reply, true);
  }));
}

void DQMainScene::ApplyGameInfo(const std::string& reply, bool renderWithoutEvents) {
  DQGameDataManager* data = DQGameDataManager::Instance();
  if (!data) return;
  data->SetGameData(reply);
  bool hasEvents = false;
  // The key is only tested here; from_json receives the whole reply object, not the array. An
  // empty array still counts as having events.
  if (auto parsed = engine::json::Parse(reply); parsed && parsed->is_object()) {
    auto it = parsed->find("drawing_quiz_events");
    if (it != parsed->end() && it->is_array()) {
      hasEvents = true;
      DQDrawingEventsData events;
      from_json(*parsed, events);
      if (DQDrawingManager* drawings = DQDrawingManager::Instance())
        drawings->UpdateUserEventList(events);
    }
  }
  DQDrawingManager* drawings = DQDrawingManager::Instance();
  // When thumbnails are rendered, StateSync waits for the callback, and the return keeps it from
  // running twice. For example, a reply without events in the answering phase goes straight to
  // StateSync if renderWithoutEvents is false, but renders first if it is true.
  if (drawings && (hasEvents || renderWithoutEvents) && (data->IsAnswering() || data->IsResult())) {
    drawings->UpdateUserTextureAll(common::IfAlive(this, [](DQMainScene& self) {
      // The record is fetched again, since a push may have been merged while the thumbnails were
      // being rendered.
      if (DQGameDataManager* data = DQGameDataManager::Instance()) self.StateSync(data->GameData());
    }));
    return;
  }
  StateSync(data->GameData());
}

// The order of the tests matters: missing rules come first, then a finished game, then the phase.
// A finished record whose status is Result therefore opens the game result, not the answer
// comparison. ChangeState is guarded, so syncing to the screen already shown leaves it alone.
void DQMainScene::StateSync(const DQGameData& record) {
  if (!record.IsRuleCreated()) {
    ChangeState<DQStateRuleSetting>();
    return;
  }
  if (record.IsFinished()) {
    ChangeState<DQStateGameResult>();
    return;
  }
  switch (record.status) {
    case GameStatus::SelectingTheme:
      ChangeState<DQStateThemeSelect>();
      break;
    case GameStatus::Drawing:
      ChangeState<DQStateDrawing>();
      break;
    case GameStatus::Answering:
      ChangeState<DQStateGameMain>();
      break;
    case GameStatus::Result:
      ChangeState<DQStateCompareAnswers>();
      break;
    // A record without a phase leaves the current screen as it is.
    case GameStatus::None:
      break;
  }
}

}  // namespace drawing_quiz
