/*
 * Places card objects in the slots of each seat's hand and finds them again by slot or by card id.
 * The controller picks the hand view by seat and leaves slot work to it. A refill empties the slot
 * before the new card is created, so a slot holds one live card at a time. Unknown seats and slots
 * out of range are ignored or give null.
 */
#include "games/speed/cards/SPDPlayerCardView.h"

#include "engine/ui/RectTransform.h"
#include "games/speed/cards/SPDCardView.h"
#include "games/speed/cards/SPDCardViewProvider.h"

namespace speed {

void SPDPlayerCardView::SetCardView(engine::GameObject* card, size_t slot) {
  if (!card || slot >= _posRoots.size() || !_posRoots[slot]) return;
  card->SetParent(_posRoots[slot].Get(), false);
  if (auto* rect = card->GetComponent<engine::ui::RectTransform>())
    rect->SetAnchoredPosition({0, 0});
}

SPDCardView* SPDPlayerCardView::GetCardViewByIndex(size_t slot) const {
  if (slot >= _posRoots.size() || !_posRoots[slot]) return nullptr;
  // The slot holds no record of its card; the view is searched for among its children, so the
  // object tree is the only state to keep right.
  return _posRoots[slot]->GetComponentInChildren<SPDCardView>();
}

// Slots are searched in order and empty ones skipped; null means the card is not in this hand.
SPDCardView* SPDPlayerCardView::GetSPDCardViewByCardID(int32_t cardID) const {
  for (size_t i = 0; i < _posRoots.size(); ++i)
    if (SPDCardView* view = GetCardViewByIndex(i); view && view->CardData().card_id == cardID)
      return view;
  return nullptr;
}

void SPDPlayerCardView::ClearCardView(size_t slot) {
  if (slot >= _posRoots.size() || !_posRoots[slot]) return;
  engine::GameObject* root = _posRoots[slot].Get();
  // Walking forward by index works because destroyed children stay in the list until later, so the
  // count does not shrink under the loop.
  for (size_t i = 0; i < root->ChildCount(); ++i) {
    engine::GameObject* child = root->Child(i);
    // Destruction is deferred: leave the slot now so that a refill finds it empty.
    child->SetActive(false);
    engine::Destroy(child);
  }
}

void SPDPlayerCardView::ClearAllCardView() {
  for (size_t i = 0; i < _posRoots.size(); ++i) ClearCardView(i);
}

// The raise is added to the current position, so a second call would lift the hands again. A side
// hand at y 40 moves to 334.
void SPDPlayerCardViewController::Init(int32_t numberOfPlayers) {
  if (numberOfPlayers != 3) return;
  for (const auto& view : _playerCardView) {
    if (!view) continue;
    auto seat = view->PlayerPosition();
    if (seat != Constants::PlayerPosition::Left && seat != Constants::PlayerPosition::Right)
      continue;
    if (auto* rect = view->GetComponent<engine::ui::RectTransform>()) {
      rect->SetAnchoredPosition(rect->anchoredPosition() + engine::Vec2{0, ThreePlayersSideRaise});
    }
  }
}

SPDPlayerCardView* SPDPlayerCardViewController::GetSPDPlayerCardView(
    Constants::PlayerPosition seat) const {
  for (const auto& view : _playerCardView)
    if (view && view->PlayerPosition() == seat) return view.Get();
  return nullptr;
}

void SPDPlayerCardViewController::SetCardView(Constants::PlayerPosition seat, int32_t cardID,
                                              size_t slot) {
  SPDPlayerCardView* view = GetSPDPlayerCardView(seat);
  if (!view) return;
  // Clearing comes first and does not depend on the new card: an id with no cached card leaves the
  // slot empty, which is how a used-up slot is shown.
  view->ClearCardView(slot);
  if (auto* provider = SPDCardViewProvider::Instance())
    view->SetCardView(provider->CreateHandCardView(cardID), slot);
}

void SPDPlayerCardViewController::ClearCardView(Constants::PlayerPosition seat, size_t slot) {
  if (SPDPlayerCardView* view = GetSPDPlayerCardView(seat)) view->ClearCardView(slot);
}

SPDCardView* SPDPlayerCardViewController::GetCardViewByIndex(Constants::PlayerPosition seat,
                                                             size_t slot) const {
  SPDPlayerCardView* view = GetSPDPlayerCardView(seat);
  return view ? view->GetCardViewByIndex(slot) : nullptr;
}

SPDCardView* SPDPlayerCardViewController::GetCardViewByCardID(Constants::PlayerPosition seat,
                                                              int32_t cardID) const {
  SPDPlayerCardView* view = GetSPDPlayerCardView(seat);
  return view ? view->GetSPDCardViewByCardID(cardID) : nullptr;
}

// Only the cards go; the hand views and their slots stay for the next deal.
void SPDPlayerCardViewController::Clear() {
  for (const auto& view : _playerCardView)
    if (view) view->ClearAllCardView();
}

}  // namespace speed
