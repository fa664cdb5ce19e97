#pragma once
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace speed {

class SPDCardView;
class SPDFieldCardPos;
struct SPDGameData;

// One layout of 2, 3 or 4 piles.
class SPDFieldCardView : public engine::Behaviour {
 public:
  std::vector<engine::Ref<SPDFieldCardPos>> _fieldCardPos;

  void SetCardView(engine::GameObject* card, size_t index, int32_t placementID);
  void SetCardView(engine::GameObject* card, int32_t placementID);
  SPDFieldCardPos* GetSPDFieldCardPos(int32_t placementID) const;
};

// Holds the pile layout of the game and whether drops are refused.
class SPDFieldCardViewController : public engine::Behaviour {
 public:
  engine::Ref<SPDFieldCardView> _fieldCardView;
  bool _blockPlayCards = false;

  // Builds the layout for the record's pile count and lays every pile's cards in order.
  void Init(const SPDGameData& record);
  void Clear();
  SPDFieldCardPos* GetSPDFieldCardPos(int32_t placementID) const;
  SPDCardView* GetLastCardView(int32_t placementID) const;
  void SetCardView(engine::GameObject* card, int32_t placementID);
  void BlockPlayCards() { _blockPlayCards = true; }
  void UnBlockPlayCards() { _blockPlayCards = false; }
  bool IsBlockPlayCards() const { return _blockPlayCards; }
};

}  // namespace speed
