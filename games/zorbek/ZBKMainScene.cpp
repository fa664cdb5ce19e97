/*
 * Turns network messages into changes of the shared game record and of the current screen. Start
 * connects the listeners, after which ReceiverListener takes each message, usually merges its text
 * into ZBKGameDataManager and then asks StateManager for the matching state. Requests and session
 * updates are worked out on the owner's client through ZBKOwnerProcess and the outcome is
 * broadcast. Guests that fell behind ask for the whole record, and sendGameData moves them to the
 * screen named in it.
 */
#include "games/zorbek/ZBKMainScene.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/input/Touches.h"
#include "frame/data/ApplicationDataManager.h"
#include "frame/bridge/FirebaseAnalytics.h"
#include "frame/util/IfAlive.h"
#include "frame/bridge/KestronaUserData.h"
#include "frame/scenes/Template.h"
#include "frame/states/TitleLoadingBase.h"
#include "frame/util/Util.h"
#include "games/zorbek/barrel/ZBKBarrelManager.h"
#include "games/zorbek/data/ZBKGameDataManager.h"
#include "games/zorbek/flow/ZBKOwnerProcess.h"
#include "games/zorbek/flow/ZBKStateGameMain.h"
#include "games/zorbek/flow/ZBKStateGamePrepare.h"
#include "games/zorbek/flow/ZBKStateGameResult.h"
#include "games/zorbek/flow/ZBKStatePirateAnimation.h"
#include "games/zorbek/flow/ZBKStateRuleSetting.h"
#include "games/zorbek/flow/ZBKStateThemeSelect.h"
#include "games/zorbek/flow/ZBKStateTitleLoading.h"
#include "games/zorbek/net/ZBKNetworkWrapper.h"
#include "games/zorbek/net/ZBKReceiverHandler.h"
#include "server/UserDataManager.h"
#include "ui/audio/AudioManager.h"
#include "ui/dialog/AlertDialog.h"
#include "ui/dialog/DialogManager.h"

namespace zorbek {

namespace {
// Without an application manager the client counts as no observer.
bool IsObserver() {
  auto* app = common::ApplicationDataManager::Instance();
  return app && app->IsObserver();
}
}  // namespace

void ZBKMainScene::Start() {
  initState(false);
  // One finger at a time: a second cannot turn the barrel while the first holds the button.
  engine::input::Touches::Of(world()).SetMultiTouchEnabled(false);
  Change(_zbkStateTitleLoading.Get());
  // The data manager is built only when none exists yet, and is moved to the manager scene; a
  // later Start that finds it there uses it again.
  if (!ZBKGameDataManager::Instance()) {
    if (const auto* builder = TemplateRegistry::Find(ZBKGameDataManager::ResourcePath)) {
      if (engine::GameObject* manager = (*builder)(nullptr))
        common::Util::MoveGameObjectToManagerScene(manager);
    } else {
      engine::Log::Error(std::string("no template ") + ZBKGameDataManager::ResourcePath);
    }
  }
  // Looked up afresh because the template builder above may just have created it.
  if (ZBKGameDataManager* data = ZBKGameDataManager::Instance()) data->Initialize();
  // Without a receiver handler neither messages nor resync requests reach this scene, so the
  // handler must exist before Start runs.
  if (ZBKReceiverHandler* handler = ZBKReceiverHandler::Instance()) {
    _receiveConnection =
        handler->_onReceiveListener.Connect(common::IfAlive(this, &ZBKMainScene::ReceiverListener));
    _reconnectConnection =
        handler->OnResyncListener().Connect(common::IfAlive(this, &ZBKMainScene::GameStateSync));
  }
  if (StateManager* states = StateManager::Instance())
    _stateConnection = states->PostChangeStateListener().Connect(
        common::IfAlive(this, &ZBKMainScene::UpdateCurrentState));
  if (auto* audio = common::AudioManager::Instance()) audio->Init(common::AudioPlayerType::Simple);
}

// The events belong to the receiver handler and the state manager, not to this scene, so its
// connections are cut when it goes.
void ZBKMainScene::OnDestroy() {
  _receiveConnection.Disconnect();
  _stateConnection.Disconnect();
  _reconnectConnection.Disconnect();
}

// A null state or a lacking state manager makes this do nothing, so callers may pass a state
// reference that was never set. The one fade colour is passed for both fade arguments.
void ZBKMainScene::Change(StateBase* state, Fade fade) {
  StateManager* states = StateManager::Instance();
  if (states && state) states->ChangeState(state, fade, fade, true, 0);
}

// Reads the mode from the shared record, so a new record has to be merged before this is asked.
// Without a data manager it gives the play screen.
StateBase* ZBKMainScene::TurnState() const {
  ZBKGameDataManager* data = ZBKGameDataManager::Instance();
  const bool select = data && data->Data().GameMode() == Constants::GameMode::SelectMode;
  return select ? _zbkStateThemeSelect.Get() : _zbkStateGameMain.Get();
}

// Maps a state object to the name used for it in the record's current_state. A null pointer or
// another type gives an empty name, which callers take as nothing to report.
std::string_view ZBKMainScene::StateName(const StateBase* state) {
  if (dynamic_cast<const ZBKStateTitleLoading*>(state)) return Constants::StateTitleLoading;
  if (dynamic_cast<const ZBKStateRuleSetting*>(state)) return Constants::StateRuleSetting;
  if (dynamic_cast<const ZBKStateGamePrepare*>(state)) return Constants::StateGamePrepare;
  if (dynamic_cast<const ZBKStateThemeSelect*>(state)) return Constants::StateThemeSelect;
  if (dynamic_cast<const ZBKStateGameMain*>(state)) return Constants::StateGameMain;
  if (dynamic_cast<const ZBKStatePirateAnimation*>(state)) return Constants::StatePirateAnimation;
  if (dynamic_cast<const ZBKStateGameResult*>(state)) return Constants::StateGameResult;
  return {};
}

std::string_view ZBKMainScene::CurrentStateName() const {
  StateManager* states = StateManager::Instance();
  return states ? StateName(states->CurrentState()) : std::string_view{};
}

// The reverse of StateName except for the pirate effect: its name leads to the play screen, so a
// client catching up does not enter the effect midway.
StateBase* ZBKMainScene::GetState(std::string_view name) const {
  if (name == Constants::StateTitleLoading) return _zbkStateTitleLoading.Get();
  if (name == Constants::StateRuleSetting) return _zbkStateRuleSetting.Get();
  if (name == Constants::StateGamePrepare) return _zbkStateGamePrepare.Get();
  if (name == Constants::StateThemeSelect) return _zbkStateThemeSelect.Get();
  if (name == Constants::StateGameResult) return _zbkStateGameResult.Get();
  // The effect, and any name we do not know, wait on the play screen for the next turn.
  return _zbkStateGameMain.Get();
}

bool ZBKMainScene::IsCurrent(const engine::Ref<StateBase>& state) const {
  StateManager* states = StateManager::Instance();
  // The reference is tested first, so an unset state does not match when there is no current state
  // either.
  return state && states && states->CurrentState() == state.Get();
}

// Runs after a state change and writes this client's screen into the record. An empty name is not
// written, so the last known one stays.
void ZBKMainScene::UpdateCurrentState() {
  std::string_view name = CurrentStateName();
  engine::Log::Info("CurrentState : " + std::string(name));
  if (ZBKGameDataManager* data = ZBKGameDataManager::Instance())
    if (!name.empty()) data->Data().current_state = std::string(name);
}

void ZBKMainScene::GameStateSync() {
  StateManager* states = StateManager::Instance();
  // The owner's own record is the one guests follow, so it does not ask. A client with no current
  // state has no screen to bring into step yet.
  if (common::UserDataManager::IsOwner() || !states || !states->CurrentState()) return;
  ZBKNetworkWrapper::RequestGameData(common::UserDataManager::UserID());
}

void ZBKMainScene::ReceiverListener(Kind kind, const std::string& text) {
  engine::Log::Info("WebSocket レスポンス:" + text);
  ZBKGameDataManager* data = ZBKGameDataManager::Instance();
  if (!data) return;
  // Handled ahead of the observer test below, since this record is what gives an observer on the
  // title its next state.
  if (kind == Kind::SendGameData) {
    sendGameData(text);
    return;
  }
  // An observer still on the title ignores the other kinds, so single turn messages cannot pull it
  // out of loading.
  if (IsObserver() && IsCurrent(_zbkStateTitleLoading)) return;
  const bool owner = common::UserDataManager::IsOwner();
  switch (kind) {
    case Kind::Server:
      // Player requests are answered by the owner alone; other clients wait for the broadcast that
      // results.
      if (owner) ownerProcess(text);
      break;
    case Kind::Ready:
      data->SetGameData(text);
      if (data->Data().ready_user_ids)
        FirebaseAnalytics::ContentView::LogReceiveReady(*data->Data().ready_user_ids);
      break;
    case Kind::Create:
      data->SetGameData(text);
      engine::Log::Info("Create: holes " + std::to_string(data->Data().NumberOfHoles()) +
                        ", losses " + std::to_string(data->Data().NumberOfLosses()));
      break;
    case Kind::EndStabbing:
      data->SetGameData(text);
      // The swords are brought up to date before the change, so the barrel already matches the
      // record when the effect starts.
      if (ZBKBarrelManager* barrel = ZBKBarrelManager::Instance())
        barrel->UpdateSwords(data->Data().HoleData());
      Change(_zbkStatePirateAnimation.Get());
      break;
    case Kind::NextUser:
      data->SetGameData(text);
      // The record is merged first because nextTurn picks its screen by the game mode held there.
      nextTurn();
      break;
    case Kind::UpdateGameData:
      data->SetGameData(text);
      break;
    case Kind::OpenThemeConfirmDialog:
      data->SetGameData(text);
      if (auto* theme = dynamic_cast<ZBKStateThemeSelect*>(_zbkStateThemeSelect.Get()))
        theme->OpenConfirmDialog();
      break;
    case Kind::ThemeConfirmDialogReturn:
      if (auto* theme = dynamic_cast<ZBKStateThemeSelect*>(_zbkStateThemeSelect.Get()))
        theme->OnClickReturn();
      break;
    case Kind::ThemeConfirmDialogDecision:
      data->SetGameData(text);
      if (auto* theme = dynamic_cast<ZBKStateThemeSelect*>(_zbkStateThemeSelect.Get()))
        theme->OnClickDecision();
      break;
    case Kind::Result:
      data->SetGameData(text);
      Change(_zbkStateGameResult.Get(), Fade::Black);
      break;
    case Kind::Restart:
      // The message text is not read: each client resets its own record and goes back to the rule
      // setting.
      data->Data().Init();
      Change(_zbkStateRuleSetting.Get(), Fade::Black);
      break;
    case Kind::systemSessionUpdate:
      // Only one of these two calls acts on a given client, since the alert returns at once on the
      // owner.
      openWithdrawalAlert(text);
      if (owner) ownerSessionUpdate(text);
      break;
    default:
      break;
  }
}

void ZBKMainScene::nextTurn() {
  StateBase* target = TurnState();
  StateManager* states = StateManager::Instance();
  // Skipped from the turn's own screen (its player left): that screen starts over where it is.
  if (states && !states->IsBusy() && states->QueuedChangeCount() == 0 &&
      states->CurrentState() == target) {
    // The target is either the play or the theme screen, so the cast that fits decides which one
    // restarts.
    if (auto* play = dynamic_cast<ZBKStateGameMain*>(target)) play->NextTurn();
    if (auto* theme = dynamic_cast<ZBKStateThemeSelect*>(target)) theme->NextTurn();
    return;
  }
  Change(target);
}

void ZBKMainScene::sendGameData(const std::string& text) {
  if (common::UserDataManager::IsOwner()) return;
  ZBKGameDataManager* data = ZBKGameDataManager::Instance();
  // A record that SetGameData turns down moves nothing, and the client stays on its screen.
  if (!data || !data->SetGameData(text)) return;
  if (ZBKBarrelManager* barrel = ZBKBarrelManager::Instance())
    barrel->UpdateSwords(data->Data().HoleData());
  // Copied rather than referenced, because a state change rewrites current_state through
  // UpdateCurrentState.
  const std::string received = data->Data().current_state;
  // An owner still loading has no screen to follow yet: the asker asks again.
  if (received.empty() || received == Constants::StateTitleLoading) return;
  if (CurrentStateName() != received) {
    StateBase* target = GetState(received);
    // On the title the target is handed over as the next state instead of being changed to at
    // once, so loading is not cut short. Control then goes on to the audience action below.
    if (IsCurrent(_zbkStateTitleLoading)) {
      if (auto* title = dynamic_cast<TitleLoadingBase*>(_zbkStateTitleLoading.Get()))
        title->SetNextState(target);
    } else {
      StateManager* states = StateManager::Instance();
      // Names can differ while the target is already current: a guest on the play screen that
      // receives the pirate effect's name gets the play screen from GetState, and nothing changes.
      if (states && states->CurrentState() != target) Change(target);
      return;
    }
  }
  if (_audienceStateSyncAction) {
    // Taken out and cleared before the call, so it runs once even if the action sets a new one or
    // leads back here.
    auto action = std::move(_audienceStateSyncAction);
    _audienceStateSyncAction = nullptr;
    action();
  }
}

namespace {
// Gathers what the owner's logic needs from the scene. The two functions look up their managers
// when called, so a manager lacking at that moment gives an empty player list or a plain popup
// record.
ZBKOwnerProcess::Context OwnerContext(std::string_view currentState) {
  ZBKOwnerProcess::Context context;
  context.playerIDs = [] {
    auto* users = common::UserDataManager::Instance();
    return users ? users->GetPlayerIDs() : std::vector<int32_t>{};
  };
  context.drawOutcome = [](int32_t userID, bool popup) {
    ZBKBarrelManager* barrel = ZBKBarrelManager::Instance();
    if (!barrel) {
      // With no barrel to draw from, the outcome has only the user and the popup flag set over the
      // defaults of New.
      ZBKGamePopUpData data = ZBKGamePopUpData::New();
      data.user_id = userID;
      data.isPopUp = popup;
      return data;
    }
    return barrel->CreateGamePopupDataRandom(userID, popup, Constants::PiratePopUpType::None);
  };
  context.currentState = std::string(currentState);
  return context;
}

// Sends the kind alone when there is no text, which is different from sending an empty text.
void Broadcast(const ZBKOwnerProcess::Broadcast& broadcast) {
  if (broadcast.text)
    ZBKNetworkWrapper::SendGameData(broadcast.kind, *broadcast.text, broadcast.loopBack);
  else
    ZBKNetworkWrapper::SendGameData(broadcast.kind, broadcast.loopBack);
}
}  // namespace

void ZBKMainScene::ownerProcess(const std::string& text) {
  ZBKGameDataManager* data = ZBKGameDataManager::Instance();
  if (!data) return;
  auto broadcast = ZBKOwnerProcess::Process(data->Data(), text, OwnerContext(CurrentStateName()));
  // No result means the request calls for no answer, and nothing is sent.
  if (!broadcast) return;
  Broadcast(*broadcast);
  // For Ready, the owner's full record follows the broadcast, and the ready users are logged from
  // that same record.
  if (broadcast->kind == Kind::Ready) {
    data->SendUpdatedGameData();
    if (data->Data().ready_user_ids)
      FirebaseAnalytics::ContentView::LogReceiveReady(*data->Data().ready_user_ids);
  }
}

void ZBKMainScene::ownerSessionUpdate(const std::string& text) {
  ZBKGameDataManager* data = ZBKGameDataManager::Instance();
  if (!data) return;
  ZBKOwnerProcess::Context context = OwnerContext(CurrentStateName());
  // Points at the scene's own set, so players seen in one session update are still known in the
  // next. The context must not outlive this call.
  context.seenConnected = &_seenConnected;
  auto broadcast = ZBKOwnerProcess::SessionUpdate(data->Data(), text, context);
  if (broadcast) Broadcast(*broadcast);
}

void ZBKMainScene::openWithdrawalAlert(const std::string& text) {
  if (common::UserDataManager::IsOwner()) return;
  // With exceptions turned off, malformed text yields a discarded value, which is not an object
  // and ends the call on the next line.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return;
  auto owner = j.find("owner");
  if (owner == j.end() || !owner->is_object()) return;
  KestronaUserData record;
  from_json(*owner, record);
  // One alert while it is up: repeated updates do not stack copies.
  if (record.is_connected || _withdrawalDialog) return;
  if (auto* dialogs = common::ui::dialog::DialogManager::Instance()) {
    engine::Ref<ZBKMainScene> self(this);
    _withdrawalDialog = dialogs->OpenOwnerWithdrawalDialog([self] {
      // Clearing the reference lets a later loss of the owner open a new alert.
      if (self) self->_withdrawalDialog = nullptr;
    });
  }
}

}  // namespace zorbek
