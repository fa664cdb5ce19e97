#pragma once
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace speed {

class SPDCardView;

// One pile on screen: its cards stack under the card root, the last child on top. A child
// carries the pile's "FieldArea" trigger.
class SPDFieldCardPos : public engine::Behaviour {
 public:
  static constexpr const char* FieldAreaTag = "FieldArea";
  // Cards this deep under the top stay in the pile but are no longer drawn: the ones above
  // cover them, and a whole game's pile would otherwise cost every frame.
  static constexpr size_t ShownDepth = 8;

  engine::Ref<engine::GameObject> _playArea;
  engine::Ref<engine::GameObject> _cardRoot;
  int32_t _placementID = 0;

  int32_t PlacementID() const { return _placementID; }
  // The card becomes the pile's top, placed where the template places pile cards.
  void SetFieldCardView(engine::GameObject* card);
  void SetFieldCardView(engine::GameObject* card, int32_t placementID);
  SPDCardView* GetLastCardView() const;
  // Stops drawing the cards deeper than ShownDepth.
  void HideBuried();
};

}  // namespace speed
