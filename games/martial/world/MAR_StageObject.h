#pragma once
#include "engine/Behaviour.h"
#include "games/martial/world/MAR_StageObjectData.h"

namespace martial {

// The kind and parameter that every stage piece and networked object carries.
class MAR_StageObject : public engine::Behaviour {
 public:
  enum ObjectID : int {
    None = 0,
    Puppet = 1,
    ItemStar = 10,
    ItemStarL = 11,
    ItemClock = 12,
    PropBox = 100,
    PropBarrel = 101,
    PropBomb = 102,
    PropSpikeBall = 103,
    Tutorial = 999,
    FieldArea = 1000,
    Respawn = 1001,
    Warp = 1002,
    WarpZone = 1003,
    Board = 1004,
    Capsule = 1005,
    Spike = 1006,
    Arrow = 1007,
    Random = 2000,
  };

  int objectId = None;
  int param = 0;
  bool invisible = false;  // the piece's sprite is hidden in the game

  // Places a static piece from its record; testMode shows invisible pieces.
  virtual void Reset(const MAR_StageObjectData& data, bool testMode);
  // The record of the piece as placed (the layout writer's form).
  MAR_StageObjectData GetData() const;
};

}  // namespace martial
