/*
 * Merges each pushed record into the shared SPDGameDataManager and then lets the channel table
 * pick the step to run. A play goes from ReceiveListener through OnPlay and PlaySteps into the
 * card's flight, and AfterPlay follows on landing with copies of the records taken at the start.
 * User updates and re-reads of the record go through GameStateSync instead, which switches the
 * state or redraws without a flight. The data manager has to exist before a push can be merged, so
 * Start creates it ahead of the subscriptions.
 */
#include "games/speed/SPDMainScene.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Timers.h"
#include "engine/input/Touches.h"
#include "frame/data/ApplicationDataManager.h"
#include "frame/bridge/FirebaseAnalytics.h"
#include "frame/util/IfAlive.h"
#include "frame/scenes/Template.h"
#include "frame/states/TitleLoadingBase.h"
#include "frame/util/Util.h"
#include "frame/debug/DebugMenu.h"
#include "games/speed/SPDChannels.h"
#include "games/speed/SPDReceiverHandler.h"
#include "games/speed/cards/SPDCardViewManager.h"
#include "games/speed/data/SPDGameDataManager.h"
#include "games/speed/hud/SPDGameUIManager.h"
#include "games/speed/hud/SPDToastManager.h"
#include "games/speed/hud/SPDVfxManager.h"
#include "server/NetworkManager.h"
#include "server/UserDataManager.h"

namespace speed {

namespace {
bool IsObserverRun() {
  auto* app = common::ApplicationDataManager::Instance();
  return app && app->IsObserver();
}
int32_t LocalUser() { return common::UserDataManager::UserIDWithExceptObserver(); }
}  // namespace

void SPDMainScene::ChangeState(StateBase* state) {
  if (StateManager* states = StateManager::Instance())
    states->ChangeState(state, StateManager::FadeColorType::None, StateManager::FadeColorType::None,
                        true, 0);
}

// A null state is never current, even when the StateManager has no current state either.
bool SPDMainScene::IsCurrent(const engine::Ref<StateBase>& state) const {
  StateManager* states = StateManager::Instance();
  return state && states && states->CurrentState() == state.Get();
}

void SPDMainScene::Start() {
  // One finger: a second touch cannot pick up a second card mid-drag.
  engine::input::Touches::Of(world()).SetMultiTouchEnabled(false);
  initState(false);
  // The manager is built only when none exists yet, and it moves to the manager scene, so it is
  // not tied to this scene's own objects.
  if (!SPDGameDataManager::Instance())
    if (const auto* builder = TemplateRegistry::Find(GameDataManagerTemplate))
      if (engine::GameObject* manager = (*builder)(nullptr))
        common::Util::MoveGameObjectToManagerScene(manager);
  if (SPDReceiverHandler* handler = SPDReceiverHandler::Instance()) {
    _receiveConnection =
        handler->_onReceiveListener.Connect(common::IfAlive(this, &SPDMainScene::ReceiveListener));
    _resyncConnection =
        handler->OnResyncListener().Connect(common::IfAlive(this, &SPDMainScene::GameUpate));
  }
  // The first state starts after the subscriptions, so a push that arrives during loading already
  // reaches ReceiveListener.
  ChangeState(_spdStateTitleLoading.Get());
  AddDebugItems();
}

void SPDMainScene::AddDebugItems() {
  DebugMenu* menu = DebugMenu::Instance();
  if (!menu) return;
  menu->AddButton(
      "共通API送信テスト",
      [] {
        if (NetworkManager* net = NetworkManager::Instance()) net->SPDRequestGameData({});
      },
      DebugTag);
}

void SPDMainScene::OnDestroy() {
  _receiveConnection.Disconnect();
  _resyncConnection.Disconnect();
  _resultTimer.Dispose();
  if (DebugMenu* menu = DebugMenu::Instance()) menu->RemoveItemsByTag(DebugTag);
}

void SPDMainScene::ReceiveListener(NetworkDataType type, const std::string& message) {
  // An observer takes its record itself once loading is done.
  if (IsObserverRun() && IsCurrent(_spdStateTitleLoading)) return;
  SPDGameDataManager* data = SPDGameDataManager::Instance();
  if (!data) return;
  // Set before the dispatch because OnPlay reads it; the dispatch itself runs whatever the result.
  _lastApplied = data->SetSpeedData(message);
  Channels().Dispatch(*this, type);
}

void SPDMainScene::OnReady() {
  if (SPDGameDataManager* data = SPDGameDataManager::Instance()) {
    const auto& ready = data->GameData().ready_user_ids;
    FirebaseAnalytics::ContentView::LogReceiveReady(ready ? *ready : std::vector<int32_t>{});
  }
}

void SPDMainScene::OnCreate() {
  if (SPDGameDataManager* data = SPDGameDataManager::Instance())
    data->SetIsPlayStartAnimation(true);
}

void SPDMainScene::OnPlay() {
  // While the title loads, the record is merged but no card flies.
  if (!_lastApplied || IsCurrent(_spdStateTitleLoading)) return;
  PlaySteps();
}

void SPDMainScene::OnUsersUpdated() {
  SPDGameDataManager* data = SPDGameDataManager::Instance();
  if (data && data->IsGameCreated()) InitCardManager(false);
  GameStateSync();
}

void SPDMainScene::InitCardManager(bool forceInit) {
  SPDCardViewManager* cards = SPDCardViewManager::Instance();
  SPDGameDataManager* data = SPDGameDataManager::Instance();
  if (cards && data) cards->Initialize(data->GameData(), forceInit);
}

void SPDMainScene::PlaySteps() {
  SPDGameDataManager* data = SPDGameDataManager::Instance();
  if (!data) return;
  if (data->IsGameCreated()) InitCardManager(false);
  // From another state the play is not animated; the screen goes straight to the result or to the
  // main state.
  if (!IsCurrent(_spdStateMain)) {
    ChangeState(data->IsGameFinished() ? _spdStateGameResult.Get() : _spdStateMain.Get());
    return;
  }
  int32_t player = data->PlayUserID();
  if (data->IsClearUser(player)) data->SetClearTime(player);
  // Copies: pushes that come during the flight must not change what it ends in.
  SPDGameData d = data->GameData();
  SPDGameData b = data->BefGameData() ? *data->BefGameData() : SPDGameData{};
  // Kept beside b because after the copy an empty record cannot be told from a missing one.
  bool hasBefore = data->BefGameData().has_value();
  engine::Ref<SPDMainScene> self(this);
  auto land = [self, d, b, hasBefore] {
    if (!self) return;
    self->AfterPlay(d, b, hasBefore);
  };
  SPDCardViewManager* cards = SPDCardViewManager::Instance();
  if (!cards) {
    // AfterPlay still has to run, or the HUD update and a finish would be missed.
    land();
    return;
  }
  cards->MoveToField(player, d.play_card_id, d.play_placement_id, land);
}

// Runs once the card has landed and takes one of three paths: finish, re-deal or plain refresh.
// The finish is tested first, so a play that ends the game and also deals goes to the result, and
// that path does not unblock the cards. Effects take the next step as a callback, and without an
// effect manager that step runs at once.
void SPDMainScene::AfterPlay(const SPDGameData& d, const SPDGameData& b, bool hasBefore) {
  SPDGameDataManager* data = SPDGameDataManager::Instance();
  SPDCardViewManager* cards = SPDCardViewManager::Instance();
  SPDVfxManager* vfx = SPDVfxManager::Instance();
  SPDGameUIManager* hud = SPDGameUIManager::Instance();
  SPDToastManager* toasts = SPDToastManager::Instance();
  if (!data) return;
  int32_t player = d.play_user_id;
  bool mine = player == LocalUser();
  bool cleared = data->IsClearUser(player);
  int32_t rank = SPDGameDataManager::GetCurrentRank(d);
  // Without a record from before the play there is nothing to compare toasts with.
  const SPDGameData* before = hasBefore ? &b : nullptr;
  engine::Ref<SPDMainScene> self(this);
  if (d.is_finished) {
    if (cards) cards->BlockPlayCards();
    auto toResult = [self] {
      if (self) self->ChangeStateResult();
    };
    if (!vfx)
      toResult();
    else if (mine)
      vfx->PlayClear(rank, toResult);
    else
      vfx->PlayFinish(toResult);
    if (cards) {
      cards->UpdateFieldCardView(d, d.is_dealt);
      cards->UpdatePlayerCardView(d);
    }
    if (hud) hud->UIUpdate(d);
    return;
  }
  if (d.is_dealt) {
    if (cards) cards->BlockPlayCards();
    data->_getGameDataTimer = DealtPollSeconds;
    // The new piles wait for the effect, and the cards stay blocked until their movement ends, so
    // no card is played on a pile that is about to change. The manager is looked up again because
    // it may be gone by then.
    auto deal = [d] {
      SPDCardViewManager* cards = SPDCardViewManager::Instance();
      if (!cards) return;
      cards->UpdateFieldCardView(d, true, [] {
        if (SPDCardViewManager* cards = SPDCardViewManager::Instance()) cards->UnBlockPlayCards();
      });
    };
    if (!vfx)
      deal();
    else if (cleared && mine)
      vfx->PlayClear(rank, deal);
    else
      vfx->PlayShuffle(deal);
    if (cards) cards->UpdatePlayerCardView(d);
    if (hud) hud->UIUpdate(d);
    if (toasts) toasts->CheckAndPlay(d, before);
    return;
  }
  if (cleared && mine && vfx) vfx->PlayClear(rank, {});
  if (toasts) toasts->CheckAndPlay(d, before);
  if (cards) {
    cards->UpdateFieldCardView(d, false);
    cards->UpdatePlayerCardView(d);
  }
  if (hud) hud->UIUpdate(d);
}

void SPDMainScene::ChangeStateResult() {
  // A repeated call restarts the delay, so two calls one second apart lead to one change, three
  // seconds after the first.
  _resultTimer.Dispose();
  engine::Ref<SPDMainScene> self(this);
  _resultTimer = engine::rx::Timer(ResultDelaySeconds, [self] {
                   if (self) ChangeState(self->_spdStateGameResult.Get());
                 }).AddTo(this);
}

void SPDMainScene::ShowTable(bool shown) {
  SPDMainScene* scene = Instance();
  if (scene && scene->_table) scene->_table->SetActive(shown);
}

void SPDMainScene::RefreshViews() {
  SPDGameDataManager* data = SPDGameDataManager::Instance();
  if (!data) return;
  // Cards that are not initialized yet are passed over; the HUD is updated all the same.
  if (SPDCardViewManager* cards = SPDCardViewManager::Instance(); cards && cards->IsInitialized()) {
    cards->UpdateFieldCardView(data->GameData(), false);
    cards->UpdatePlayerCardView(data->GameData());
  }
  if (SPDGameUIManager* hud = SPDGameUIManager::Instance()) hud->UIUpdate(data->GameData());
}

void SPDMainScene::GameUpate() {
  NetworkManager* net = NetworkManager::Instance();
  if (!net) return;
  engine::Ref<SPDMainScene> self(this);
  // The reply can arrive after the scene or the data manager is gone, so both are checked again.
  net->SpeedGetInfo([self](const std::string& reply) {
    SPDGameDataManager* data = SPDGameDataManager::Instance();
    if (!self || !data) return;
    data->SetSpeedData(reply);
    self->GameStateSync();
  });
}

// Finished games lead to the result, running ones to the main state. If the main state is already
// current, only the views are redrawn and false comes back, just as for a game that is not created
// yet, so false does not mean that nothing was drawn.
bool SPDMainScene::GameStateSync() {
  SPDGameDataManager* data = SPDGameDataManager::Instance();
  if (!data || !data->IsGameCreated()) return false;
  if (data->IsGameFinished()) {
    if (IsCurrent(_spdStateTitleLoading)) {
      // Loading is not cut short; it is told to continue with the result instead.
      if (auto* title = dynamic_cast<TitleLoadingBase*>(_spdStateTitleLoading.Get()))
        title->SetNextState(_spdStateGameResult.Get());
      return false;
    }
    if (IsCurrent(_spdStateGameResult)) return false;
    ChangeState(_spdStateGameResult.Get());
    return true;
  }
  if (IsCurrent(_spdStateMain)) {
    RefreshViews();
    return false;
  }
  ChangeState(_spdStateMain.Get());
  return true;
}

}  // namespace speed
