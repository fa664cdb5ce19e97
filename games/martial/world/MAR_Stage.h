#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "games/martial/world/MAR_StageObjectData.h"

namespace martial {

class MAR_ObjectBehavior;
class MAR_StageObject;

// The stage of a round: where its pieces and networked objects live (`content`), its start,
// respawn and warp records, the freeze switch over every networked object, and respawns.
class MAR_Stage : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> content;
  std::vector<MAR_StageObjectData> puppetSODList, respawnSODList, warpSODList;

  bool Freeze() const { return _freeze; }
  // Every active networked object under content turns kinematic (true) or dynamic.
  void SetFreeze(bool freeze);

  // A networked object created on this client joins content.
  void AddContent(MAR_StageObject* object);

  // A random point of a respawn area of group param (group 0 when it has none, else (0, 0)).
  engine::Vec2 GetRespawnPosition(int param);
  // The owner switches the object off, moves it to a respawn point over duration and, unless
  // the stage is frozen by then, switches it on again. Other clients do nothing.
  void Respawn(MAR_ObjectBehavior* behavior, int param, bool warp, float duration);

 private:
  void CompleteRespawn(MAR_ObjectBehavior* behavior);

  bool _freeze = false;
};

}  // namespace martial
