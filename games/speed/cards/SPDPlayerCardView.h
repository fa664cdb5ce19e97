#pragma once
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "games/speed/data/Constants.h"

namespace speed {

class SPDCardView;

// One player's hand on screen: one slot object per hand slot, in slot order.
class SPDPlayerCardView : public engine::Behaviour {
 public:
  Constants::PlayerPosition _playerPosition = Constants::PlayerPosition::Bottom;
  std::vector<engine::Ref<engine::GameObject>> _posRoots;

  Constants::PlayerPosition PlayerPosition() const { return _playerPosition; }
  const std::vector<engine::Ref<engine::GameObject>>& PosRoots() const { return _posRoots; }

  void SetCardView(engine::GameObject* card, size_t slot);
  SPDCardView* GetCardViewByIndex(size_t slot) const;
  SPDCardView* GetSPDCardViewByCardID(int32_t cardID) const;
  void ClearCardView(size_t slot);
  void ClearAllCardView();
};

// The hand views of the four seats.
class SPDPlayerCardViewController : public engine::Behaviour {
 public:
  // Side hands sit this much higher with three players, clear of the piles.
  static constexpr float ThreePlayersSideRaise = 294;

  std::vector<engine::Ref<SPDPlayerCardView>> _playerCardView;

  void Init(int32_t numberOfPlayers);
  SPDPlayerCardView* GetSPDPlayerCardView(Constants::PlayerPosition seat) const;
  void SetCardView(Constants::PlayerPosition seat, int32_t cardID, size_t slot);
  void ClearCardView(Constants::PlayerPosition seat, size_t slot);
  SPDCardView* GetCardViewByIndex(Constants::PlayerPosition seat, size_t slot) const;
  SPDCardView* GetCardViewByCardID(Constants::PlayerPosition seat, int32_t cardID) const;
  void Clear();
};

}  // namespace speed
