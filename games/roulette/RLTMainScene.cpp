/*
 * Drives the roulette from the network side: Start builds the game record if needed and connects
 * three listeners, for messages, resyncs and completed state changes. Each relayed message passes
 * through ReceiverListener, which updates the record and, for a guest, may change the screen or
 * queue the next one behind the title loading. The owner answers requests for the record and
 * ignores relayed owner commands. State changes flow back the other way: UpdateCurrentState writes
 * the new screen's name into the record, so that a guest who receives it can follow.
 */
#include "games/roulette/RLTMainScene.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/input/Touches.h"
#include "frame/bridge/KestronaUserData.h"
#include "frame/scenes/Template.h"
#include "frame/states/TitleLoadingBase.h"
#include "frame/util/Util.h"
#include "games/roulette/RLTReceiverHandler.h"
#include "games/roulette/data/RLTGameDataManager.h"
#include "games/roulette/flow/RLTStateGameMain.h"
#include "games/roulette/flow/RLTStateRuleSetting.h"
#include "games/roulette/flow/RLTStateTitleLoading.h"
#include "server/NetworkManager.h"
#include "server/UserDataManager.h"
#include "ui/dialog/AlertDialog.h"
#include "ui/dialog/DialogManager.h"

namespace roulette {

void RLTMainScene::Start() {
  initState(false);
  // One finger at a time: a second one cannot press the list's buttons mid-edit.
  engine::input::Touches::Of(world()).SetMultiTouchEnabled(false);
  ChangeState<RLTStateTitleLoading>();
  // An existing manager is kept and only initialized again; a newly built one has no parent and is
  // moved to the manager scene.
  if (!RLTGameDataManager::Instance()) {
    if (const auto* builder = TemplateRegistry::Find(GameDataManagerTemplate)) {
      if (engine::GameObject* manager = (*builder)(nullptr))
        common::Util::MoveGameObjectToManagerScene(manager);
    } else {
      engine::Log::Error("no template " + std::string(GameDataManagerTemplate));
    }
  }
  if (RLTGameDataManager* data = RLTGameDataManager::Instance()) data->Initialize();

  engine::Ref<RLTMainScene> self(this);
  if (RLTReceiverHandler* handler = RLTReceiverHandler::Instance()) {
    _receiveConnection = handler->_onReceiveListener.Connect(
        [self](NetworkDataType type, const std::string& message) {
          if (self) self->ReceiverListener(type, message);
        });
    // After the push socket reopened, or on return from the background.
    _reconnectConnection = handler->OnResyncListener().Connect([self] {
      if (self) self->GameStateSync();
    });
  }
  if (StateManager* states = StateManager::Instance())
    _stateConnection = states->PostChangeStateListener().Connect([self] {
      if (self) self->UpdateCurrentState();
    });
}

void RLTMainScene::OnDestroy() {
  _receiveConnection.Disconnect();
  _stateConnection.Disconnect();
  _reconnectConnection.Disconnect();
}

std::string_view RLTMainScene::StateName(const StateBase* state) {
  // A null or unlisted state matches no cast and gives an empty name, which UpdateCurrentState
  // does not write into the record.
  if (dynamic_cast<const RLTStateRuleSetting*>(state)) return RLTGameData::RuleSettingState;
  if (dynamic_cast<const RLTStateGameMain*>(state)) return RLTGameData::GameMainState;
  if (dynamic_cast<const RLTStateTitleLoading*>(state)) return RLTGameData::TitleLoadingState;
  return {};
}

StateBase* RLTMainScene::GetState(std::string_view name) const {
  StateManager* states = StateManager::Instance();
  if (!states) return nullptr;
  if (name == RLTGameData::RuleSettingState) return states->GetState<RLTStateRuleSetting>();
  if (name == RLTGameData::GameMainState) return states->GetState<RLTStateGameMain>();
  return states->GetState<RLTStateTitleLoading>();
}

void RLTMainScene::UpdateCurrentState() {
  StateManager* states = StateManager::Instance();
  RLTGameDataManager* data = RLTGameDataManager::Instance();
  if (!states || !data) return;
  std::string_view name = StateName(states->CurrentState());
  engine::Log::Info("CurrentState : " + std::string(name));
  if (!name.empty()) data->SetCurrentState(name);
  // A request that came in mid-change is answered here, after the record has taken the new state's
  // name. One flag covers the whole change, so several requests during it lead to a single send.
  if (_sendGameDataAfterChange) {
    _sendGameDataAfterChange = false;
    SendGameData();
  }
}

void RLTMainScene::SendGameData() {
  RLTGameDataManager* data = RLTGameDataManager::Instance();
  NetworkManager* net = NetworkManager::Instance();
  if (data && net) net->RLTSendGameData(data->GameDataJson(), {});
}

void RLTMainScene::GameStateSync() {
  StateManager* states = StateManager::Instance();
  // The owner does not ask, because its own record is the one the guests copy. Without a current
  // state there is no screen to bring up to date either.
  if (common::UserDataManager::IsOwner() || !states || !states->CurrentState()) return;
  if (NetworkManager* net = NetworkManager::Instance()) net->RLTRequestGameData({});
}

void RLTMainScene::ReceiverListener(NetworkDataType type, const std::string& message) {
  engine::Log::Info("WebSocket レスポンス:" + message);
  // This is a range test on the enumerators, so the owner's commands must stay contiguous from
  // SendGameData to EditRule. A kind inserted between them would count as an owner command and be
  // ignored on the owner's device.
  const bool fromOwner = type >= NetworkDataType::SendGameData && type <= NetworkDataType::EditRule;
  // Any such message shows that the owner is there, so the withdrawal mark is cleared before the
  // checks below can return early.
  if (fromOwner)
    if (common::UserDataManager* users = common::UserDataManager::Instance())
      users->SetIsOwnerWithdrawal(false);
  RLTGameDataManager* data = RLTGameDataManager::Instance();
  StateManager* states = StateManager::Instance();
  if (!data || !states) return;
  const bool owner = common::UserDataManager::IsOwner();
  // The owner's record changes only through its own edits: a wheel command that reaches it
  // was not sent by it, so it is not applied.
  if (owner && fromOwner) return;
  // Set only while the title loading is the current state; RuleDecision uses it to choose between
  // queuing a screen and changing at once.
  auto* title = states->GetCurrentState<RLTStateTitleLoading>();

  switch (type) {
    case NetworkDataType::RequestGameData:
      if (!owner) break;
      // The record names its screen only once a change has completed: mid-change it would send
      // the guest to the screen the owner is leaving.
      if (states->IsBusy())
        _sendGameDataAfterChange = true;
      else
        SendGameData();
      break;
    case NetworkDataType::SendGameData:
      data->SetGameData(message);
      FollowOwnerState();
      break;
    case NetworkDataType::AddItem:
    case NetworkDataType::RemoveItem: {
      // With exceptions turned off, malformed text parses to a discarded value that is not an
      // object. The id then stays 0 and the message is dropped below.
      auto j = nlohmann::json::parse(message, nullptr, false);
      int32_t id = 0;
      if (j.is_object()) JsonRecord::Read(j, "id", id);
      if (id <= 0) break;  // no item has such an id
      if (type == NetworkDataType::AddItem)
        data->AddItem(id, "", 1);
      else
        data->RemoveItem(id);
      break;
    }
    case NetworkDataType::EditItem:
      // Text that yields no item leaves the record as it was.
      if (auto item = ItemFromJson(message)) data->SetItemData(*item);
      break;
    case NetworkDataType::RouletteStart: {
      // The spin screen plays it itself; one still loading or fading in would miss it.
      auto* main = states->GetState<RLTStateGameMain>();
      if (!owner && (!main || !main->IsActiveAndEnabled())) _heldSpin = message;
      break;
    }
    case NetworkDataType::RuleDecision:
      // The message brings a whole new record, so a spin held for the earlier one must not be
      // played on it. EditRule drops it for the same reason.
      _heldSpin.reset();
      data->SetGameData(message);
      // During the title loading the spin screen is only set as the next state, which lets the
      // loading finish first; from any other state the change starts here.
      if (title)
        title->SetNextState(states->GetState<RLTStateGameMain>());
      else
        ChangeState<RLTStateGameMain>();
      break;
    case NetworkDataType::EditRule:
      _heldSpin.reset();
      data->SetGameData(message);
      // Only the spin screen has to be left. A guest already on the rule setting stays there and
      // just gets the new record.
      if (states->GetCurrentState<RLTStateGameMain>()) ChangeState<RLTStateRuleSetting>();
      break;
    case NetworkDataType::SystemSessionUpdate:
      CheckOwnerWithdrawal(message);
      break;
    default:
      break;
  }
}

std::optional<std::string> RLTMainScene::TakeHeldSpin() {
  std::optional<std::string> spin;
  // The swap empties the member as it hands the value over, so a second call returns nothing and
  // the spin cannot be played twice.
  spin.swap(_heldSpin);
  return spin;
}

void RLTMainScene::FollowOwnerState() {
  StateManager* states = StateManager::Instance();
  RLTGameDataManager* data = RLTGameDataManager::Instance();
  if (!states || !data) return;
  StateBase* current = states->CurrentState();
  const std::string name = data->CurrentState();
  if (name == StateName(current)) return;
  // GetState answers an unknown name with the title loading, so the check below also stops a
  // record whose screen name is empty or not recognised.
  StateBase* target = GetState(name);
  // A guest is never sent back to the title loading.
  if (!target || target == states->GetState<RLTStateTitleLoading>()) return;
  // Still loading: the target is stored as the next state, and a later record that names another
  // screen replaces it.
  if (auto* title = dynamic_cast<RLTStateTitleLoading*>(current)) {
    title->SetNextState(target);
    return;
  }
  if (target != current) states->ChangeState(target);
}

void RLTMainScene::CheckOwnerWithdrawal(const std::string& message) {
  auto j = nlohmann::json::parse(message, nullptr, false);
  if (!j.is_object()) return;
  common::UserDataManager* users = common::UserDataManager::Instance();
  if (auto owner = j.find("owner"); owner != j.end() && owner->is_object() && users) {
    KestronaUserData record;
    from_json(*owner, record);
    if (record.is_connected) {
      users->SetIsOwnerWithdrawal(false);
    } else if (!users->IsOwnerWithdrawal()) {
      // Reached only on the step from present to gone, so repeated updates about an absent owner
      // do nothing more.
      users->SetIsOwnerWithdrawal(true);
      // The dialog reference is tested as well as the mark: an owner who returns and leaves again
      // clears and sets the mark, but the first dialog may still be open.
      if (!common::UserDataManager::IsOwner() && !_withdrawalDialog)
        if (auto* dialogs = common::ui::dialog::DialogManager::Instance()) {
          engine::Ref<RLTMainScene> self(this);
          // The callback empties the reference, which makes IsWithdrawalDialogOpen false and lets
          // a later withdrawal open a new dialog.
          _withdrawalDialog = dialogs->OpenOwnerWithdrawalDialog([self] {
            if (self) self->_withdrawalDialog = nullptr;
          });
        }
    }
  }
  // The match status is only logged; nothing in the game depends on it here.
  if (auto match = j.find("match"); match != j.end() && match->is_string())
    engine::Log::Info("SystemSessionUpdate : status = " + match->get<std::string>());
}

}  // namespace roulette
