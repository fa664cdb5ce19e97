#pragma once
#include <cstdint>

#include "engine/Behaviour.h"

// One used hole of the barrel, added to its collider node at the barrel's set-up. `Id` is the
// model's hole number, not the game's.
class ZBKHole : public engine::Behaviour {
 public:
  int32_t Id() const { return _id; }
  bool IsSelected() const { return _isSelected; }
  // 0: no sword in this hole.
  int32_t SwordID() const { return _swordID; }

  void Init(int32_t id) { _id = id; }
  void Select() { _isSelected = true; }
  void Deselect() { _isSelected = false; }
  void SetSword(int32_t id) { _swordID = id; }

 private:
  int32_t _id = 0;
  bool _isSelected = false;
  int32_t _swordID = 0;
};
