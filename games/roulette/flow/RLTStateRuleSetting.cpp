/*
 * Runs each item edit as a round trip: a list event sends a server command, its success callback
 * changes the record, and the record's listeners bring the change back to the list and the
 * decision button. Only the owner's list events are connected; a guest has the record listeners,
 * plus one that refills the list when the whole record is replaced. OnDisable destroys the view,
 * so each entry builds a new one and starts with no changes noted.
 */
#include "games/roulette/flow/RLTStateRuleSetting.h"

#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "frame/scenes/Template.h"
#include "frame/bridge/UnityMessageManagerWrapper.h"
#include "games/roulette/RLTMainScene.h"
#include "games/roulette/data/RLTGameDataManager.h"
#include "games/roulette/flow/RLTStateGameMain.h"
#include "games/roulette/views/RLTItemListCell.h"
#include "games/roulette/views/RLTItemListScrollController.h"
#include "games/roulette/views/RLTSelectRatioDialog.h"
#include "games/roulette/views/RLTViewTemplates.h"
#include "games/roulette/views/UIRLTRuleSetting.h"
#include "server/NetworkManager.h"
#include "server/UserDataManager.h"
#include "ui/anim/UIAnimation.h"

namespace roulette {

namespace {
// A missing network object counts as a failure, like any result code other than Success.
bool Succeeded(const std::shared_ptr<Network>& network) {
  return network && network->ResultCode() == Network::NetworkResultCode::Success;
}

engine::GameObject* Instantiate(std::string_view name, engine::GameObject* parent) {
  const auto* builder = TemplateRegistry::Find(name);
  return builder ? (*builder)(parent) : nullptr;
}
}  // namespace

// With the single item that Initialize makes, 1 > 1 is false, so the owner must add a second one
// before deciding. A guest gets false whatever the count.
bool RLTStateRuleSetting::IsEnableDecisionBtn() const {
  RLTGameDataManager* data = RLTGameDataManager::Instance();
  return common::UserDataManager::IsOwner() && data && data->Items().size() > 1;
}

void RLTStateRuleSetting::OnEnable() {
  // The view is new on each entry, so its button counts as hidden until UpdateDecisionButton plays
  // it in.
  _isChanged = false;
  _decisionShown = false;
  UnityMessageManagerWrapper::SendLogEvent("roulette_view", {{"page_title", "setting"}});
  RLTGameDataManager* data = RLTGameDataManager::Instance();
  if (!data) return;
  // Must come before the list is filled: a first visit then has its one empty item to show, while
  // a record that exists already keeps its items.
  data->Initialize();
  SetInteractable(true);
  std::vector<engine::GameObject*> roots = UIRoots();
  if (!_view && !roots.empty())
    if (engine::GameObject* go = Instantiate(RLTViewTemplates::RuleSettingTemplate, roots.front()))
      _view = go->GetComponent<UIRLTRuleSetting>();
  UIRLTRuleSetting* view = _view.Get();
  if (!view || !view->_list) return;
  RLTItemListScrollController* list = view->_list.Get();
  const bool owner = common::UserDataManager::IsOwner();
  list->Init(owner, RLTGameDataManager::ItemMax, data->Items());
  if (view->_guestNotice) view->_guestNotice->SetActive(!owner);
  if (view->_decisionButton) view->_decisionButton->gameObject()->SetActive(owner);

  engine::Ref<RLTStateRuleSetting> self(this);
  engine::Ref<RLTItemListScrollController> listRef(list);
  if (owner) {
    _connections.push_back(list->_onAdd.Connect([self] {
      if (self) self->OnAdd();
    }));
    _connections.push_back(list->_onRemove.Connect([self](int32_t id) {
      if (self) self->OnRemove(id);
    }));
    _connections.push_back(list->_onRatio.Connect([self](RLTItemListCell* cell) {
      if (self) self->OnRatio(cell);
    }));
    _connections.push_back(
        list->_onEditText.Connect([self](RLTItemListCell* cell, const std::string& text) {
          if (self) self->OnEditText(cell, text);
        }));
    _connections.push_back(view->_onDecision.Connect([self] {
      if (self) self->OnDecision();
    }));
  } else {
    // A guest's record can be replaced as a whole, so the list is filled again from scratch
    // instead of cell by cell.
    _connections.push_back(data->_onUpdateListener.Connect([listRef](const RLTGameData& record) {
      if (listRef) listRef->InitContent(record._settingData.items);
    }));
  }
  _connections.push_back(data->_onItemListener.Connect([listRef, owner](const ItemData& item) {
    if (!listRef) return;
    listRef->UpdateItemData(item);
    // Brings the changed cell into a guest's view; the owner's list is not moved while it is being
    // edited.
    if (!owner) listRef->ScrollToByCell(listRef->GetItemListCell(item.id));
  }));
  _connections.push_back(data->_onAddListener.Connect([self, listRef](const ItemData& item) {
    if (listRef) listRef->AddItem(item, true);
    if (self) self->UpdateDecisionButton();
  }));
  _connections.push_back(data->_onRemoveListener.Connect([self, listRef](const ItemData& item) {
    if (listRef) listRef->RemoveItem(item.id);
    if (self) self->UpdateDecisionButton();
  }));
}

// OnEnable does not check the button, so a record that already holds two or more items brings it
// in here, after the start animation.
void RLTStateRuleSetting::OnStartAnimationComplete() {
  StateBase::OnStartAnimationComplete();
  UpdateDecisionButton();
}

// Animates only when availability changes: going from 1 item to 2 plays the button in, 2 to 3 does
// nothing, and 2 back to 1 plays it out. If the view or its animation is missing, _decisionShown
// keeps its value, so a later call can still play the change.
void RLTStateRuleSetting::UpdateDecisionButton() {
  const bool available = IsEnableDecisionBtn();
  if (available == _decisionShown || !_view || !_view->_decisionAnimation) return;
  _decisionShown = available;
  if (available)
    _view->_decisionAnimation->PlayEnableAnimation();
  else
    _view->_decisionAnimation->PlayDisableAnimation();
}

void RLTStateRuleSetting::OnDisable() {
  // Listeners go first, so none of them reaches a list that is being destroyed.
  _connections.clear();
  if (_view) engine::Destroy(_view->gameObject());
  _view = nullptr;
}

void RLTStateRuleSetting::OnAdd() {
  RLTGameDataManager* data = RLTGameDataManager::Instance();
  NetworkManager* net = NetworkManager::Instance();
  if (!data || !net) return;
  // Input stays locked until the reply. A second tap before it would read the same NextItemID and
  // send that id twice.
  SetInteractable(false);
  // Taken once and captured, so the command and the record use the same id: with an IncrementID of
  // 3, both get 4.
  const int32_t id = data->NextItemID();
  engine::Ref<RLTStateRuleSetting> self(this);
  net->RLTAddItem(id, [self, id](const std::shared_ptr<Network>& network) {
    if (!self) return;
    if (Succeeded(network)) {
      self->_isChanged = true;
      if (RLTGameDataManager* d = RLTGameDataManager::Instance()) d->AddItem(id, "", 1);
    }
    self->SetInteractable(true);
  });
}

// The item leaves the record only after the server accepts; on a refusal the record and the list
// stay as they were and input comes back.
void RLTStateRuleSetting::OnRemove(int32_t id) {
  NetworkManager* net = NetworkManager::Instance();
  if (!net) return;
  SetInteractable(false);
  engine::Ref<RLTStateRuleSetting> self(this);
  net->RLTRemoveItem(id, [self, id](const std::shared_ptr<Network>& network) {
    if (!self) return;
    if (Succeeded(network)) {
      self->_isChanged = true;
      if (RLTGameDataManager* d = RLTGameDataManager::Instance()) d->RemoveItem(id);
    }
    self->SetInteractable(true);
  });
}

void RLTStateRuleSetting::OnRatio(RLTItemListCell* cell) {
  if (!cell || !_dialogRoot) return;
  engine::GameObject* go = Instantiate(RLTViewTemplates::RatioDialogTemplate, _dialogRoot.Get());
  auto* dialog = go ? go->GetComponent<RLTSelectRatioDialog>() : nullptr;
  if (!dialog) return;
  engine::Ref<RLTStateRuleSetting> self(this);
  // Copied now, because the cell may show something else or be gone by the time a ratio is picked.
  const ItemData item = cell->Item();
  dialog->Open(cell, [self, item](int32_t ratio) {
    // Picking the current ratio sends nothing and so does not mark the list as changed.
    if (!self || ratio == item.ratio) return;
    ItemData edited = item;
    edited.ratio = ratio;
    self->SendItemEdit(edited, false);
  });
}

// Sends the whole item with only its text replaced; the id, ratio and colour are those the cell
// holds.
void RLTStateRuleSetting::OnEditText(RLTItemListCell* cell, const std::string& text) {
  if (!cell) return;
  ItemData edited = cell->Item();
  edited.text = text;
  SendItemEdit(edited, true);
}

// blockInput governs both the lock and the unlock, so a ratio edit, which passes false, never
// releases a lock that another pending command has taken.
void RLTStateRuleSetting::SendItemEdit(const ItemData& edited, bool blockInput) {
  NetworkManager* net = NetworkManager::Instance();
  if (!net) return;
  if (blockInput) SetInteractable(false);
  engine::Ref<RLTStateRuleSetting> self(this);
  net->RLTEditItem(edited, [self, edited, blockInput](const std::shared_ptr<Network>& network) {
    if (!self) return;
    if (Succeeded(network)) {
      self->_isChanged = true;
      // Stores the captured copy that was sent, not what the cell may show by now.
      if (RLTGameDataManager* d = RLTGameDataManager::Instance()) d->SetItemData(edited);
    } else if (self->_view && self->_view->_list) {
      // A refused edit leaves the list showing the record.
      if (RLTGameDataManager* d = RLTGameDataManager::Instance())
        if (const ItemData* stored = d->GetItemData(edited.id))
          self->_view->_list->UpdateItemData(*stored);
    }
    if (blockInput) self->SetInteractable(true);
  });
}

void RLTStateRuleSetting::OnDecision() {
  // This method is public, so the item count and ownership are tested again instead of relying on
  // the button being hidden.
  if (!IsEnableDecisionBtn()) return;
  RLTGameDataManager* data = RLTGameDataManager::Instance();
  NetworkManager* net = NetworkManager::Instance();
  if (!data || !net) return;
  SetInteractable(false);
  engine::Ref<RLTStateRuleSetting> self(this);
  // An unchanged list is sent as an empty text, a changed one as the full JSON. The flag is not
  // lowered by undoing an edit: ratio 1 to 2 and back to 1 still sends the record.
  net->RLTRuleDecision(_isChanged ? data->GameDataJson() : std::string(),
                       [self](const std::shared_ptr<Network>& network) {
                         if (!self) return;
                         if (!Succeeded(network)) {
                           // Only a failure unlocks input; after success the state is being left.
                           self->SetInteractable(true);
                           return;
                         }
                         RLTMainScene::ChangeState<RLTStateGameMain>();
                         // Tested again because OnDisable empties _view, which may already have
                         // happened by this point.
                         if (self->_view && self->_view->_decisionAnimation)
                           self->_view->_decisionAnimation->PlayDisableAnimation();
                       });
}

}  // namespace roulette
