/*
 * Keeps the card views in line with the game record and handles the drop of a dragged card.
 * Initialize has to come first, since it makes the two controllers that the update, move and block
 * methods work on. A dropped card is only sent to the server from here: its flight into the pile
 * starts with MoveToField, which SPDMainScene calls once the play comes back as a push. The
 * updates compare views with the record and replace just what differs, so they can be repeated
 * with the same record.
 */
#include "games/speed/cards/SPDCardViewManager.h"

#include <string>

#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITween.h"
#include "frame/util/IfAlive.h"
#include "frame/scenes/Template.h"
#include "games/speed/cards/SPDCardView.h"
#include "games/speed/cards/SPDCardViewProvider.h"
#include "games/speed/cards/SPDFieldCardPos.h"
#include "games/speed/cards/SPDFieldCardView.h"
#include "games/speed/cards/SPDPlayerCardView.h"
#include "games/speed/data/SPDGameDataManager.h"
#include "server/NetworkManager.h"
#include "server/UserDataManager.h"

namespace speed {

namespace {
SPDGameDataManager* Data() { return SPDGameDataManager::Instance(); }
}  // namespace

// Whole degrees from -30 to 29, both included.
int SPDCardViewManager::RandomTilt() {
  return std::uniform_int_distribution<int>(-30, 29)(_random);
}

void SPDCardViewManager::Initialize(const SPDGameData& record, bool forceInit) {
  // SPDMainScene calls this again on plays and user updates; without forceInit such a repeated
  // call leaves the views as they are.
  if (_initialize && !forceInit) return;
  _initialize = true;
  InitPlayerCardView();
  UpdatePlayerCardView(record);
  InitFieldCardView(record);
  UpdateFieldCardView(record, false);
  if (auto* provider = SPDCardViewProvider::Instance()) {
    provider->_onSelectListener = common::IfAlive(this, &SPDCardViewManager::OnSelectCard);
    provider->_onSelectUpListener = common::IfAlive(this, &SPDCardViewManager::OnSelectUpCard);
  }
}

void SPDCardViewManager::InitPlayerCardView() {
  // A controller that exists is emptied and kept, so Init with the number of players runs only
  // when it is made.
  if (auto* controller = _playerCardViewController.Get()) {
    controller->Clear();
    return;
  }
  engine::GameObject* made = Template("SPDPlayerCardViewController", "SPDPlayerCardViewController")
                                 .Instantiate(_playerCardRoot.Get());
  _playerCardViewController = made ? made->GetComponent<SPDPlayerCardViewController>() : nullptr;
  if (auto* controller = _playerCardViewController.Get())
    controller->Init(common::UserDataManager::Instance()
                         ? common::UserDataManager::Instance()->NumberOfPlayers()
                         : 0);
}

void SPDCardViewManager::InitFieldCardView(const SPDGameData& record) {
  if (auto* controller = _fieldCardViewController.Get()) {
    controller->Clear();
  } else {
    engine::GameObject* made = Template("SPDFieldCardViewController", "SPDFieldCardViewController")
                                   .Instantiate(_fieldCardRoot.Get());
    _fieldCardViewController = made ? made->GetComponent<SPDFieldCardViewController>() : nullptr;
  }
  // Runs for a reused controller too, because the piles come from the record passed in.
  if (auto* controller = _fieldCardViewController.Get()) controller->Init(record);
}

void SPDCardViewManager::UpdatePlayerCardView(const SPDGameData& record) {
  SPDPlayerCardViewController* controller = _playerCardViewController.Get();
  SPDGameDataManager* data = Data();
  if (!controller || !data) return;
  // The position in card_id_list is the slot, and 0 marks an empty slot. With 7, 8, 9 shown and a
  // record of 7, 0, 9, only slot 1 is cleared; 7 and 9 keep their views.
  for (const SPDHandCardData& hand : record.hand_list) {
    if (!data->HasSeat(hand.user_id)) continue;
    auto seat = data->GetPlayerPosition(hand.user_id);
    for (size_t k = 0; k < hand.card_id_list.size(); ++k) {
      int32_t id = hand.card_id_list[k];
      if (id == 0) {
        controller->ClearCardView(seat, k);
        continue;
      }
      SPDCardView* shown = controller->GetCardViewByIndex(seat, k);
      if (shown && shown->CardData().card_id == id) continue;
      controller->SetCardView(seat, id, k);
    }
  }
}

// Only the last id of a pile matters: with 3, 9, 12 in the record, a pile showing 12 is left alone
// and one showing 9 gets a view for 12. dealtOnComplete runs only when isDealt is true, after
// MoveDuration, even if no pile changed.
void SPDCardViewManager::UpdateFieldCardView(const SPDGameData& record, bool isDealt,
                                             std::function<void()> dealtOnComplete) {
  SPDFieldCardViewController* controller = _fieldCardViewController.Get();
  SPDCardViewProvider* provider = SPDCardViewProvider::Instance();
  if (!controller || !provider) return;
  for (const SPDFieldCardData& field : record.field_list) {
    if (field.card_id_list.empty()) continue;
    int32_t top = field.card_id_list.back();
    SPDCardView* shown = controller->GetLastCardView(field.placement_id);
    if (shown && shown->CardData().card_id == top) continue;
    engine::GameObject* card = provider->CreateFieldCardView(top);
    if (!card) continue;
    controller->SetCardView(card, field.placement_id);
    if (!isDealt) continue;
    std::uniform_int_distribution<int> offset(0, 29);
    // Each axis lands between -15 and 14 around the local origin, so dealt cards do not all lie
    // exactly on each other.
    engine::Vec3 to{static_cast<float>(offset(_random) - 15),
                    static_cast<float>(offset(_random) - 15), 0};
    card->transform().SetLocalPosition({DealStart, DealStart, 0});
    engine::Tween::LocalMove(card, to, MoveDuration).SetEase(engine::Ease::OutQuad);
    engine::Tween::LocalRotate(card, {0, 0, static_cast<float>(RandomTilt())}, MoveDuration)
        .SetEase(engine::Ease::InQuad);
  }
  if (isDealt) {
    // A new deal drops the pending callback of the previous one.
    _dealtTimer.Dispose();
    _dealtTimer = engine::rx::Timer(MoveDuration, [done = std::move(dealtOnComplete)] {
                    if (done) done();
                  }).AddTo(this);
  }
}

void SPDCardViewManager::OnSelectCard(SPDCardView* view) {
  if (!view) return;
  // The slot goes in front of its siblings, so the dragged card draws above the others.
  if (engine::GameObject* slot = view->gameObject()->Parent()) slot->SetAsLastSibling();
}

// Blocked cards and drops outside a pile go back without a request. Otherwise touch stays off
// while the server decides: a failure sends the card back to its slot, a success leaves it where
// it was dropped until MoveToField takes it on.
void SPDCardViewManager::OnSelectUpCard(SPDCardView* view) {
  if (!view) return;
  if (IsBlockPlayCards()) {
    engine::Log::Info("場がカードをブロック中なので手札に戻す");
    BackToHand(view);
    return;
  }
  SPDFieldCardPos* pos = view->OnFieldCardPos();
  if (!pos) {
    engine::Log::Info("場のエリア外なので、カードを手札に戻す");
    BackToHand(view);
    return;
  }
  engine::Log::Info("場エリア内なので判定API叩く placementID:" +
                    std::to_string(pos->PlacementID()));
  view->DisableTouch();
  NetworkManager* net = NetworkManager::Instance();
  if (!net) {
    BackToHand(view);
    return;
  }
  // The view may be gone before the reply comes, so it is held by a reference that can be checked.
  engine::Ref<SPDCardView> card(view);
  net->SpeedPlay(view->CardData().card_id, pos->PlacementID(),
                 common::IfAlive(this, [card](SPDCardViewManager& self,
                                              const std::shared_ptr<Network>& result) {
                   if (!result || result->ResultCode() != Network::NetworkResultCode::Success) {
                     engine::Log::Info("SpeedPlay 失敗");
                     if (SPDCardView* v = card.Get()) self.BackToHand(v);
                     return;
                   }
                   engine::Log::Info("SpeedPlay 成功");
                 }));
}

void SPDCardViewManager::BackToHand(SPDCardView* view) {
  if (!view) return;
  // Touch returns only at the end of the movement, so the card cannot be picked up halfway.
  view->DisableTouch();
  engine::Ref<SPDCardView> card(view);
  engine::Tween::LocalMove(view->gameObject(), {0, 0, 0}, MoveDuration)
      .SetEase(engine::Ease::OutQuad)
      .OnComplete([card] {
        if (SPDCardView* v = card.Get()) v->EnableTouch();
      });
}

// onComplete is also called when the card or the pile is not found, because SPDMainScene does the
// refresh, the finish and the re-deal in it.
void SPDCardViewManager::MoveToField(int32_t userID, int32_t cardID, int32_t placementID,
                                     std::function<void()> onComplete) {
  SPDGameDataManager* data = Data();
  SPDPlayerCardViewController* hands = _playerCardViewController.Get();
  SPDCardView* view =
      data && hands ? hands->GetCardViewByCardID(data->GetPlayerPosition(userID), cardID) : nullptr;
  if (!view) {
    engine::Log::Info("MoveToField CardViewが取得できない " + std::to_string(cardID));
    if (onComplete) onComplete();
    return;
  }
  view->DisableTouch();
  SPDFieldCardPos* pos = GetFieldCardPos(placementID);
  if (!pos || !pos->_cardRoot) {
    engine::Log::Info("MoveToField 場のルートオブジェクト取得失敗");
    if (onComplete) onComplete();
    return;
  }
  bool own = common::UserDataManager::IsMyself(userID);
  // The own card lands straight, another player's with a random tilt that is drawn once, so the
  // turn in flight and the final angle agree.
  float tilt = own ? 0.0f : static_cast<float>(RandomTilt());
  engine::GameObject* card = view->gameObject();
  card->transform().SetLocalEulerAngles({0, 0, 0});
  engine::Ref<SPDFieldCardPos> target(pos);
  engine::Ref<engine::GameObject> moving(card);
  engine::Tween::Move(card, pos->_cardRoot->transform().Position(), MoveDuration)
      .SetEase(engine::Ease::OutQuad)
      .OnComplete([moving, target, tilt, done = std::move(onComplete)] {
        engine::GameObject* c = moving.Get();
        SPDFieldCardPos* p = target.Get();
        if (c && p && p->_cardRoot) {
          // The card changes its parent only on landing; until then it flies as a child of its
          // hand slot. As last sibling it becomes the top of the pile before HideBuried runs.
          c->SetParent(p->_cardRoot.Get(), true);
          c->SetAsLastSibling();
          c->transform().SetLocalEulerAngles({0, 0, tilt});
          p->HideBuried();
        }
        if (done) done();
      });
  if (auto* rect = view->RectTransform())
    engine::ui::UITween::SizeDelta(
        rect, SPDCardViewProvider::GetCardSize(SPDCardViewProvider::CardType::FieldCard),
        ResizeDuration);
  if (!own) engine::Tween::Rotate(card, {0, 0, tilt}, MoveDuration).SetEase(engine::Ease::InQuad);
}

// Null until InitFieldCardView has made the controller.
SPDFieldCardPos* SPDCardViewManager::GetFieldCardPos(int32_t placementID) const {
  SPDFieldCardViewController* controller = _fieldCardViewController.Get();
  return controller ? controller->GetSPDFieldCardPos(placementID) : nullptr;
}

void SPDCardViewManager::BlockPlayCards() {
  engine::Log::Info("カードブロック");
  if (auto* controller = _fieldCardViewController.Get()) controller->BlockPlayCards();
}

void SPDCardViewManager::UnBlockPlayCards() {
  engine::Log::Info("カードブロック解除");
  if (auto* controller = _fieldCardViewController.Get()) controller->UnBlockPlayCards();
}

bool SPDCardViewManager::IsBlockPlayCards() const {
  SPDFieldCardViewController* controller = _fieldCardViewController.Get();
  // No controller counts as not blocked.
  return controller && controller->IsBlockPlayCards();
}

}  // namespace speed
