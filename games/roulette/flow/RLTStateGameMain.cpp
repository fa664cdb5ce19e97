/*
 * Runs a spin and keeps owner and guests on one outcome. The owner's board reports the drawn id
 * and angle, which go into the shared record and out to the server as JSON; a guest replaces its
 * own record with that JSON and plays its board to the stored angle. When the board reports the
 * draw, either side reads the result from the record and shows it in a dialog, whose confirmation
 * hands control back to the board. Listeners and board callbacks are attached in OnEnable and
 * dropped in OnDisable.
 */
#include "games/roulette/flow/RLTStateGameMain.h"

#include "engine/Log.h"
#include "frame/scenes/Template.h"
#include "frame/bridge/UnityMessageManagerWrapper.h"
#include "games/roulette/RLTMainScene.h"
#include "games/roulette/RLTReceiverHandler.h"
#include "games/roulette/board/RLTBoardTemplates.h"
#include "games/roulette/board/RLTRouletteBoard.h"
#include "games/roulette/data/RLTGameDataManager.h"
#include "games/roulette/flow/RLTStateRuleSetting.h"
#include "games/roulette/views/RLTViewTemplates.h"
#include "games/roulette/views/UIRLTMain.h"
#include "games/roulette/views/UIRLTResultDialog.h"
#include "server/NetworkManager.h"
#include "server/UserDataManager.h"

namespace roulette {

namespace {
// Gives null for a name without a registered builder, so callers test the result before using it.
engine::GameObject* Instantiate(std::string_view name, engine::GameObject* parent) {
  const auto* builder = TemplateRegistry::Find(name);
  return builder ? (*builder)(parent) : nullptr;
}
}  // namespace

void RLTStateGameMain::OnEnable() {
  UnityMessageManagerWrapper::SendLogEvent("roulette_view", {{"page_title", "play"}});
  RLTGameDataManager* data = RLTGameDataManager::Instance();
  std::vector<engine::GameObject*> roots = UIRoots();
  const bool owner = common::UserDataManager::IsOwner();
  engine::GameObject* wheelParent =
      _wheelRoot ? _wheelRoot.Get() : (roots.empty() ? nullptr : roots.front());
  // OnDisable leaves the board and main view alone, so on re-entry the old ones are reused and
  // only initialised again.
  if (!_board && wheelParent)
    if (engine::GameObject* go = Instantiate(RLTBoardTemplates::BoardTemplate, wheelParent))
      _board = go->GetComponent<RLTRouletteBoard>();
  if (!_mainView && !roots.empty())
    if (engine::GameObject* go = Instantiate(RLTViewTemplates::MainTemplate, roots.front()))
      _mainView = go->GetComponent<UIRLTMain>();
  // The callbacks below may run after this state is gone; each holds a Ref and tests it first.
  engine::Ref<RLTStateGameMain> self(this);
  if (UIRLTMain* view = _mainView.Get()) {
    view->Init(owner);
    if (view->_guestNotice) view->_guestNotice->SetActive(!owner);
    _connections.push_back(view->_onSettings.Connect([self] {
      if (self) self->OnSettings();
    }));
  }
  if (RLTRouletteBoard* board = _board.Get()) {
    board->Init(data ? data->Items() : std::vector<RLTSettingData::ItemData>{});
    board->SetInteractable(owner);
    // Assigned on every entry, because OnDisable empties both callbacks.
    board->OnStart = [self](int32_t id, int32_t angle) {
      if (self) self->OnStart(id, angle);
    };
    board->OnDraw = [self](RLTRouletteItem* result, std::function<void()> next) {
      if (self) self->OnDraw(result, std::move(next));
    };
  }
  if (RLTReceiverHandler* handler = RLTReceiverHandler::Instance())
    _connections.push_back(handler->_onReceiveListener.Connect(
        [self](Constants::NetworkDataType type, const std::string& message) {
          if (self && type == Constants::NetworkDataType::RouletteStart)
            self->OnRouletteStart(message);
        }));
  if (data)
    _connections.push_back(data->_onUpdateListener.Connect([self](const RLTGameData& record) {
      // Only the items go to the board here; the angle and result in the same record do not start
      // a spin.
      engine::Log::Info("called OnUpdateGameData");
      if (self && self->_board) self->_board->UpdateItems(record._settingData.items);
    }));
  if (RLTMainScene* scene = RLTMainScene::Instance())
    if (auto spin = scene->TakeHeldSpin()) OnRouletteStart(*spin);
}

// The board stays alive after this, and its callbacks are plain members that clearing the
// connections does not touch, so they are emptied by hand.
void RLTStateGameMain::OnDisable() {
  _connections.clear();
  if (_board) {
    _board->OnStart = nullptr;
    _board->OnDraw = nullptr;
  }
}

// The id and angle must be stored before GameDataJson is called, or guests would be sent the
// previous spin. OnDraw later looks up the same id.
void RLTStateGameMain::OnStart(int32_t resultId, int32_t endAngle) {
  RLTGameDataManager* data = RLTGameDataManager::Instance();
  if (!data) return;
  data->SetRouletteResultID(resultId);
  data->SetRouletteAngle(endAngle);
  if (NetworkManager* net = NetworkManager::Instance())
    net->RLTRouletteStart(data->GameDataJson(), {});
  if (_mainView) _mainView->SetInteractable(false);
}

void RLTStateGameMain::OnRouletteStart(const std::string& message) {
  // The owner does not receive its own spin; one that reaches it is not the owner's.
  if (common::UserDataManager::IsOwner()) return;
  // A guest may still have the last result open when the next spin arrives.
  if (_resultDialog) _resultDialog->Close();
  RLTGameDataManager* data = RLTGameDataManager::Instance();
  if (!data) return;
  // Has to come before Play, which takes its target angle from the record.
  data->SetGameData(message);
  if (_board) _board->Play(data->RouletteAngle(), Constants::SpinTurns, Constants::SpinSeconds);
}

// Ignores the item the board passes in and looks up the record's result id instead, so the dialog
// names the item the owner's spin recorded.
void RLTStateGameMain::OnDraw(RLTRouletteItem*, std::function<void()> next) {
  UnityMessageManagerWrapper::SendLogEvent("roulette_view", {{"page_title", "result"}});
  std::vector<engine::GameObject*> roots = UIRoots();
  RLTGameDataManager* data = RLTGameDataManager::Instance();
  engine::GameObject* go =
      roots.empty() ? nullptr : Instantiate(RLTViewTemplates::ResultDialogTemplate, roots.front());
  auto* dialog = go ? go->GetComponent<UIRLTResultDialog>() : nullptr;
  if (!dialog || !data) {
    // Without a dialog nobody could confirm, so the board is told to go on at once.
    next();
    return;
  }
  _resultDialog = dialog;
  const RLTSettingData::ItemData* item = data->GetItemData(data->RouletteResultID());
  std::string text = item ? item->text : std::string();
  // A result id that is no longer in the list gives an empty text and colour id -1.
  engine::Color color = data->GetColor(item ? item->colorID : -1);
  engine::Ref<RLTStateGameMain> self(this);
  dialog->Open(text, color, [self, next = std::move(next)](bool confirmed) {
    if (!self) return;
    // Cleared first, so a later spin does not try to close a dialog that has already answered.
    self->_resultDialog = nullptr;
    if (confirmed) next();
    if (common::UserDataManager::IsOwner() && self->_mainView)
      self->_mainView->SetInteractable(true);
  });
}

void RLTStateGameMain::OnSettings() {
  NetworkManager* net = NetworkManager::Instance();
  if (!net) return;
  SetInteractable(false);
  // The state changes only once the server accepts; a refusal leaves the wheel on show.
  net->RLTEditRule("", [](const std::shared_ptr<Network>& network) {
    if (network && network->ResultCode() == Network::NetworkResultCode::Success)
      RLTMainScene::ChangeState<RLTStateRuleSetting>();
  });
  SetInteractable(true);
}

}  // namespace roulette
