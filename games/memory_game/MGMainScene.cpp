/*
 * Runs the memory game's scene: it takes in server pushes, shows card picks and moves between the
 * game's states. A push is merged into the game data manager's record, and its handler then acts
 * on that record, not on the message. A second pick starts a delayed judge, which ends in taken
 * cards or cards turned back, and then in a request for the next turn. After a resync
 * GameStateSync brings the scene to wherever the record says the game is. The timers _obs and
 * _nextRepeat and the counter _turn keep late callbacks from acting on a turn that has passed.
 */
#include "games/memory_game/MGMainScene.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Timers.h"
#include "engine/input/Touches.h"
#include "frame/bridge/FirebaseAnalytics.h"
#include "frame/util/IfAlive.h"
#include "frame/states/TitleLoadingBase.h"
#include "frame/bridge/UnityMessageManagerWrapper.h"
#include "frame/debug/DebugMenu.h"
#include "games/memory_game/MGChannels.h"
#include "games/memory_game/MGReceiverHandler.h"
#include "games/memory_game/data/MGGameDataManager.h"
#include "games/memory_game/grid/MGCardManager.h"
#include "games/memory_game/views/MGPlayerIconManager.h"
#include "server/NetworkManager.h"
#include "server/UserDataManager.h"
#include "ui/vfx/VfxManager.h"

namespace memorygame {

namespace {
void LogTurnPage(bool mine) {
  UnityMessageManagerWrapper::SendLogEvent(
      "memorygame_view",
      {FirebaseAnalyticsEvent::Param("page_title", mine ? "userturn" : "otherturn")});
}
}  // namespace

MGGameDataManager* MGMainScene::GDMgr() { return MGGameDataManager::Instance(); }
MGCardManager* MGMainScene::CardMgr() { return MGCardManager::Instance(); }

// An order user ID of 0 means that nobody holds the turn, so it is ruled out before the comparison
// with the own ID.
bool MGMainScene::IsMyTurn() {
  MGGameDataManager* data = GDMgr();
  int32_t current = data ? data->CurrentOrderUserID() : 0;
  return current != 0 && current == common::UserDataManager::UserID();
}

void MGMainScene::ChangeState(StateBase* state) {
  if (StateManager* states = StateManager::Instance())
    states->ChangeState(state, StateManager::FadeColorType::None, StateManager::FadeColorType::None,
                        true, 0);
}

void MGMainScene::Start() {
  initState(false);
  // One finger at a time: two taps at once cannot pick two cards in one go.
  engine::input::Touches::Of(world()).SetMultiTouchEnabled(false);
  ChangeState(_mgStateTitleLoading.Get());
  if (MGReceiverHandler* handler = MGReceiverHandler::Instance()) {
    _receiveConnection =
        handler->_onReceiveListener.Connect(common::IfAlive(this, &MGMainScene::ReceiveListener));
    _resyncConnection =
        handler->OnResyncListener().Connect(common::IfAlive(this, &MGMainScene::GameUpate));
  }
  AddDebugItems();
}

void MGMainScene::AddDebugItems() {
  DebugMenu* menu = DebugMenu::Instance();
  if (!menu) return;
  // The menu can call these buttons later, so the scene is held through a reference that is
  // checked on use. OnDestroy removes the buttons by their tag.
  engine::Ref<MGMainScene> self(this);
  menu->AddButton(
      "ゲーム強制終了",
      [self] {
        if (self) self->endGame();
      },
      DebugTag);
  menu->AddButton(
      "カード全部開ける",
      [] {
        if (MGCardManager* cards = CardMgr()) cards->DebugFaceUpAll();
      },
      DebugTag);
  menu->AddButton(
      "カード全部伏せる",
      [] {
        if (MGCardManager* cards = CardMgr()) cards->DebugFaceDownAll();
      },
      DebugTag);
}

void MGMainScene::OnDestroy() {
  _receiveConnection.Disconnect();
  _resyncConnection.Disconnect();
  if (DebugMenu* menu = DebugMenu::Instance()) menu->RemoveItemsByTag(DebugTag);
  _obs.Dispose();
  _nextRepeat.Dispose();
}

bool MGMainScene::IsCurrent(const engine::Ref<StateBase>& state) const {
  StateManager* states = StateManager::Instance();
  return state && states && states->CurrentState() == state.Get();
}

void MGMainScene::ReceiveListener(NetworkDataType type, const std::string& message) {
  engine::Log::Info("ReceiveListener " + std::string(MGReceiverHandler::TypeName(type)) +
                    ", json:" + message);
  MGGameDataManager* data = GDMgr();
  if (!data) return;
  // The merge has to come before the dispatch, because the handlers read the cards, picks and turn
  // from the record.
  data->SetMemoryGameData(message);
  Channels().Dispatch(*this, type);
}

void MGMainScene::OnReady() {
  if (MGGameDataManager* data = GDMgr())
    FirebaseAnalytics::ContentView::LogReceiveReady(data->ReadyUserIDs());
}

void MGMainScene::OnCreate() {
  MGGameDataManager* data = GDMgr();
  if (!data) return;
  data->SetPlayStartAnimation();
  // Only a newly created game forces the cards to be set up; the other callers of initCardManager
  // pass false.
  if (data->IsGameCreated()) initCardManager(true);
}

void MGMainScene::OnSelectCard() {
  MGGameDataManager* data = GDMgr();
  // During title loading the record is all; the grid is built from it later.
  if (!data || IsCurrent(_mgStateTitleLoading)) return;
  if (data->IsGameCreated()) initCardManager(false);
  SelectCardReaction();
}

void MGMainScene::OnNext() {
  // Whatever this seat missed of the turn, the next one starts from the record.
  _nextRepeat.Dispose();
  // Counted even during title loading, so that a callback holding an older number can tell its
  // turn is over.
  ++_turn;
  MGGameDataManager* data = GDMgr();
  if (!data || IsCurrent(_mgStateTitleLoading)) return;
  if (data->IsGameCreated()) initCardManager(false);
  NextReaction();
}

void MGMainScene::OnUsersUpdated() {
  MGGameDataManager* data = GDMgr();
  if (data && data->IsGameCreated()) initCardManager(false);
  if (MGPlayerIconManager* icons = MGPlayerIconManager::Instance()) icons->UpdateScores();
}

void MGMainScene::initCardManager(bool force) {
  MGCardManager* cards = CardMgr();
  MGGameDataManager* data = GDMgr();
  if (!cards || !data) return;
  cards->Initialize(data->CardList(), TitleLoadingBase::GetAtlas(CardsAtlas), force);
  // Each setup also renews whether the cards can be touched, which follows the turn in the record.
  cards->SetInteractable(IsMyTurn());
}

// Shows the picks in the record, where 0 means not picked yet. A first pick alone is just turned
// up. With a second pick the judge starts after that card has finished turning and JudgeSeconds
// more have passed, so players can see both cards.
void MGMainScene::SelectCardReaction() {
  MGGameDataManager* data = GDMgr();
  MGCardManager* cards = CardMgr();
  if (!data || !cards) return;
  int32_t first = data->FirstSelectCardID();
  int32_t second = data->SecondSelectCardID();
  if (first != 0) cards->FaceUp(first);
  if (second == 0) return;
  engine::Ref<MGMainScene> self(this);
  // If the judge starts in turn 3 and a Next push raises _turn to 4 before the cards are taken,
  // doAcquire sees the difference and sends nothing.
  int turn = _turn;
  cards->FaceUp(second, [self, first, second, turn] {
    MGGameDataManager* data = GDMgr();
    if (!self || !data) return;
    // The record decides whether it is a pair: both cards must be marked as acquired there. The
    // faces are not compared here.
    bool pair = data->IsAcquired(first) && data->IsAcquired(second);
    int32_t taker = data->CurrentOrderUserID();
    // Replaces a judge still waiting, so that showing the same picks again does not judge them
    // twice.
    self->_obs.Dispose();
    self->_obs =
        engine::rx::Timer(JudgeSeconds, [self, pair, first, second, taker, turn] {
          if (!self) return;
          self->_obs.Dispose();
          if (pair) {
            self->doAcquire(first, second, taker, turn);
            return;
          }
          if (MGCardManager* cards = CardMgr()) {
            cards->FaceDown(first);
            cards->FaceDown(second);
          }
          // Only the seat whose turn it is asks for the next one; the others wait for the push.
          if (IsMyTurn()) self->SendNext();
          MGGameDataManager* data = GDMgr();
          // The turn has not passed in the record yet, so the page to log is taken from the next
          // user, not the current one.
          LogTurnPage(data && data->NextOrderUserID() == common::UserDataManager::UserID());
        }).AddTo(self.Get());
  });
}

// Hands the pair to the card manager with the taker's icon as the target. The effect, the score
// and the decision between ending the game and asking for the next turn wait for its callback.
void MGMainScene::doAcquire(int32_t first, int32_t second, int32_t taker, int turn) {
  MGCardManager* cards = CardMgr();
  if (!cards) return;
  MGPlayerIconManager* icons = MGPlayerIconManager::Instance();
  engine::Vec3 target = icons ? icons->GetIconScreenPosition(taker) : engine::Vec3{};
  engine::Ref<MGMainScene> self(this);
  cards->Acquire(first, second, target, [self, taker, turn] {
    if (!self) return;
    MGPlayerIconManager* icons = MGPlayerIconManager::Instance();
    common::VfxManager* vfx = common::VfxManager::Instance();
    if (icons && vfx) {
      engine::Vec3 at = icons->GetIconWorldPosition(taker, vfx->Camera3D(), AcquireVfxDepth);
      at.y -= AcquireVfxDrop;
      vfx->PlayParticleVfx(CardAquireVfx, at);
    }
    MGGameDataManager* data = GDMgr();
    if (icons && data) icons->UpdateScore(taker, data->GetAcquiredCardNum(taker));
    if (self->EndJudge()) {
      self->endGame();
      return;
    }
    // A turn that has moved on meanwhile (its push came first) needs no next.
    if (IsMyTurn() && turn == self->_turn) self->SendNext();
  });
}

// Starts a turn from the record alone: a judge still waiting is dropped, each card's data is set
// again, and no card counts as picked.
void MGMainScene::NextReaction() {
  _obs.Dispose();
  MGGameDataManager* data = GDMgr();
  MGCardManager* cards = CardMgr();
  if (!data || !cards) return;
  for (const MGCardData& card : data->CardList()) cards->SetMGCardData(card, true);
  // Taken cards stay hidden, also those whose pick push this seat never got.
  cards->SyncGameData(0, 0);
  cards->SetInteractable(IsMyTurn());
  if (MGPlayerIconManager* icons = MGPlayerIconManager::Instance()) icons->UpdateScores();
}

void MGMainScene::SendNext() {
  _nextRepeat.Dispose();
  // Sends at once and again every NextRepeatSeconds, so a lost request does not stall the game.
  // OnNext, endGame, OnDestroy or another SendNext stops it.
  _nextRepeat = engine::rx::Timer(0, NextRepeatSeconds, [](int64_t) {
                  if (NetworkManager* net = NetworkManager::Instance()) net->MemoryGameNext({});
                }).AddTo(this);
}

void MGMainScene::GameUpate() {
  NetworkManager* net = NetworkManager::Instance();
  if (!net) return;
  engine::Ref<MGMainScene> self(this);
  net->MemoryGameGetInfo([self](const std::string& reply) {
    MGGameDataManager* data = GDMgr();
    // The reply comes later, so the scene and the data are checked again. A reply the record does
    // not accept changes nothing on screen.
    if (!self || !data) return;
    if (!data->SetMemoryGameData(reply)) return;
    self->GameStateSync();
  });
}

bool MGMainScene::EndJudge() const {
  MGGameDataManager* data = GDMgr();
  return data && data->IsAllAcquired();
}

// Moves the scene to the state that fits the record. During title loading it changes no state
// itself and only tells the title where to go next. From rule setting it goes on to game loading;
// from other states it restores the cards and enters the main game. It returns true only after
// ending the game or leaving rule setting.
bool MGMainScene::GameStateSync() {
  MGGameDataManager* data = GDMgr();
  if (!data || !data->IsGameCreated()) return false;
  initCardManager(false);
  auto* title = dynamic_cast<TitleLoadingBase*>(_mgStateTitleLoading.Get());
  bool loading = IsCurrent(_mgStateTitleLoading);
  // Checked before the other cases, so a finished game leads to its result and not back to the
  // cards.
  if (EndJudge()) {
    if (loading) {
      if (title) title->SetNextState(_mgStateGameResult.Get());
      return false;
    }
    endGame();
    return true;
  }
  if (loading) {
    if (title) title->SetNextState(_mgStateGameLoading.Get());
    return false;
  }
  if (IsCurrent(_mgStateRuleSetting)) {
    ChangeState(_mgStateGameLoading.Get());
    return true;
  }
  if (MGCardManager* cards = CardMgr()) {
    for (const MGCardData& card : data->CardList()) cards->SetMGCardData(card, true);
    // Unlike NextReaction, this passes on the current picks, as the turn may be half played.
    cards->SyncGameData(data->FirstSelectCardID(), data->SecondSelectCardID());
  }
  ChangeState(_mgStateGameMain.Get());
  // A turn whose judge this seat missed is judged now, so its player still sends next.
  if (data->SecondSelectCardID() != 0) SelectCardReaction();
  return false;
}

void MGMainScene::endGame() {
  // The last pair, a resync and the debug button can each get here; the flag keeps the ending from
  // playing twice.
  if (_ending) return;
  _ending = true;
  _obs.Dispose();
  _nextRepeat.Dispose();
  common::VfxManager* vfx = common::VfxManager::Instance();
  engine::Ref<MGMainScene> self(this);
  auto toResult = [self] {
    if (self) ChangeState(self->_mgStateGameResult.Get());
  };
  // The result follows the fade and the finish effect. If the effect manager is missing now or
  // after the fade, the scene goes straight to the result, so the game cannot hang at its end.
  if (!vfx) {
    toResult();
    return;
  }
  vfx->PlayFadeOutVfx(
      {},
      [toResult] {
        common::VfxManager* vfx = common::VfxManager::Instance();
        if (vfx)
          vfx->PlayFinishVfx(common::VfxManager::StartCallback{}, toResult);
        else
          toResult();
      },
      false);
}

}  // namespace memorygame
