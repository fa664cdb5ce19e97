#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "games/speed/data/SPDCardData.h"
#include "ui/cards/CardViewProvider.h"

namespace speed {

class SPDCardView;

// Makes Speed's card views: the local player's cards large and touchable, the others' small,
// pile cards large, each sized by its kind.
class SPDCardViewProvider : public common::CardViewProvider<SPDCardViewProvider> {
 public:
  enum class CardType { CurrentPlayerCard = 0, OtherPlayerCard = 1, FieldCard = 2 };
  using Action = std::function<void(SPDCardView*)>;

  static constexpr std::array<engine::Vec2, 3> CardSizeTable{{{234, 339}, {117, 177}, {234, 339}}};

  Action _onSelectListener, _onSelectUpListener;

  engine::GameObject* CreateCardView(const SPDCardData& card, bool touchEnable, CardType type);
  // None for a card that is not cached.
  engine::GameObject* CreateHandCardView(int32_t cardID);
  engine::GameObject* CreateFieldCardView(int32_t cardID);
  engine::GameObject* CreateFieldCardView(const SPDCardData& card);
  static engine::Vec2 GetCardSize(CardType type) {
    return CardSizeTable[static_cast<size_t>(type)];
  }

  void OnSelectCardView(SPDCardView* view);
  void OnSelectUpCardView(SPDCardView* view);
};

}  // namespace speed
