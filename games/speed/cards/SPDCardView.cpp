/*
 * Turns the finger's select and release into a drag with a known target. The trigger box is
 * switched on for the drag and off at the release, the enter and exit handlers keep the current
 * pile in _onFieldCardPos, and the release action can read it before it is cleared.
 */
#include "games/speed/cards/SPDCardView.h"

#include "engine/GameObject.h"
#include "games/speed/cards/SPDFieldCardPos.h"

namespace speed {

void SPDCardView::Initialize(const SPDCardData& card, bool enableTouch, Action onSelect,
                             Action onSelectUp) {
  if (enableTouch) {
    EnableTouch();
  } else {
    DisableTouch();
  }
  _onSelectAction = std::move(onSelect);
  _onSelectUpAction = std::move(onSelectUp);
  if (auto* lean = _leanSelectable.Get()) {
    _select = lean->OnSelect().Connect([this] { Select(); });
    _selectUp = lean->OnSelectUp().Connect([this] { SelectUp(); });
  }
  _spdCardData = card;
}

void SPDCardView::Select() {
  // Raised before the box is enabled, so that an enter event from a pile already under the card
  // counts.
  _onSelectCard = true;
  if (auto* box = _boxCollider2D.Get()) box->SetEnabled(true);
  if (_onSelectAction) _onSelectAction(this);
}

void SPDCardView::SelectUp() {
  // Lowered before the box is disabled, so that an exit event this may cause cannot wipe the pile
  // the action still needs.
  _onSelectCard = false;
  if (auto* box = _boxCollider2D.Get()) box->SetEnabled(false);
  if (_onSelectUpAction) _onSelectUpAction(this);
  // The next drag starts over no pile.
  _onFieldCardPos = nullptr;
}

void SPDCardView::DisableTouch() {
  common::CardView::DisableTouch();
  if (auto* lean = _leanSelectable.Get()) lean->SetEnabled(false);
}

void SPDCardView::EnableTouch() {
  common::CardView::EnableTouch();
  if (auto* lean = _leanSelectable.Get()) lean->SetEnabled(true);
}

void SPDCardView::OnTriggerEnter2D(engine::physics2d::TriggerBox2D& other) {
  if (!_onSelectCard || other.tag != SPDFieldCardPos::FieldAreaTag) return;
  engine::GameObject* parent = other.gameObject()->Parent();
  if (auto* pos = parent ? parent->GetComponent<SPDFieldCardPos>() : nullptr) _onFieldCardPos = pos;
}

void SPDCardView::OnTriggerExit2D(engine::physics2d::TriggerBox2D& other) {
  if (!_onSelectCard) return;
  if (other.tag == SPDFieldCardPos::FieldAreaTag) {
    engine::GameObject* parent = other.gameObject()->Parent();
    auto* pos = parent ? parent->GetComponent<SPDFieldCardPos>() : nullptr;
    // Going from pile 1 to an overlapping pile 2 may enter 2 before leaving 1; the late exit must
    // not clear 2.
    if (pos && pos == _onFieldCardPos.Get()) _onFieldCardPos = nullptr;
    return;
  }
  _onFieldCardPos = nullptr;
}

}  // namespace speed
