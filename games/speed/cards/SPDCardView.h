/*
 * Declares a card that keeps its own copy of the card data and reports select and release through
 * two actions set by Initialize. Whoever receives the release asks OnFieldCardPos where the card
 * was dropped.
 */
#pragma once
#include <functional>

#include "engine/Object.h"
#include "engine/input/LeanSelectable.h"
#include "engine/physics2d/ITriggerHandler2D.h"
#include "engine/physics2d/TriggerBox2D.h"
#include "games/speed/data/SPDCardData.h"
#include "ui/cards/CardView.h"

namespace speed {

class SPDFieldCardPos;

// A Speed card: the finger picks it up and drags it, and while it is dragged its trigger box
// records the pile it is over.
class SPDCardView : public common::CardView, public engine::physics2d::ITriggerHandler2D {
 public:
  using Action = std::function<void(SPDCardView*)>;

  engine::Ref<engine::LeanSelectable> _leanSelectable;
  engine::Ref<engine::physics2d::TriggerBox2D> _boxCollider2D;

  void Initialize(const SPDCardData& card, bool enableTouch, Action onSelect, Action onSelectUp);
  // Replaces the data only; neither picture nor touch is changed here.
  void SetSPDCardData(const SPDCardData& card) { _spdCardData = card; }
  const SPDCardData& CardData() const { return _spdCardData; }
  // Null when the card is over no pile; still set during the release action and cleared right
  // after it.
  SPDFieldCardPos* OnFieldCardPos() const { return _onFieldCardPos.Get(); }
  bool IsSelectCard() const { return _onSelectCard; }

  void DisableTouch() override;
  void EnableTouch() override;

  void OnTriggerEnter2D(engine::physics2d::TriggerBox2D& other) override;
  void OnTriggerExit2D(engine::physics2d::TriggerBox2D& other) override;

 private:
  void Select();
  void SelectUp();

  SPDCardData _spdCardData;
  engine::Ref<SPDFieldCardPos> _onFieldCardPos;
  bool _onSelectCard = false;
  // Either may be empty and is then skipped.
  Action _onSelectAction, _onSelectUpAction;
  engine::Connection _select, _selectUp;
};

}  // namespace speed
