/*
 * Keeps one pile as an ordered stack of child objects, where adding a card moves it to the end,
 * resets its pose and hides what has become too deep.
 */
#include "games/speed/cards/SPDFieldCardPos.h"

#include "engine/ui/RectTransform.h"
#include "games/speed/cards/SPDCardView.h"

namespace speed {

void SPDFieldCardPos::SetFieldCardView(engine::GameObject* card) {
  engine::GameObject* root = _cardRoot.Get();
  if (!card || !root) return;
  card->SetParent(root, false);
  card->SetAsLastSibling();
  // A card may arrive moved or turned, so offset and rotation are both cleared to square it with
  // the pile.
  if (auto* rect = card->GetComponent<engine::ui::RectTransform>())
    rect->SetAnchoredPosition({0, 0});
  card->transform().SetLocalPosition({0, 0, 0});
  card->transform().SetLocalEulerAngles({0, 0, 0});
  HideBuried();
}

void SPDFieldCardPos::HideBuried() {
  engine::GameObject* root = _cardRoot.Get();
  if (!root || root->ChildCount() <= ShownDepth) return;
  // With 10 children and a depth of 8, this hides index 1, then 0, and leaves 2 to 9 showing.
  for (size_t i = root->ChildCount() - ShownDepth; i-- > 0;) {
    engine::GameObject* buried = root->Child(i);
    // Hidden cards form an unbroken run from the bottom, so the first inactive one ends the work.
    if (!buried->ActiveSelf()) break;
    buried->SetActive(false);
  }
}

void SPDFieldCardPos::SetFieldCardView(engine::GameObject* card, int32_t placementID) {
  _placementID = placementID;
  SetFieldCardView(card);
}

SPDCardView* SPDFieldCardPos::GetLastCardView() const {
  engine::GameObject* root = _cardRoot.Get();
  if (!root) return nullptr;
  for (size_t i = root->ChildCount(); i-- > 0;)
    if (auto* view = root->Child(i)->GetComponent<SPDCardView>()) return view;
  return nullptr;
}

}  // namespace speed
