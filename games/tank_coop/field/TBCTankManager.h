#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "engine/Event.h"
#include "engine/Object.h"
#include "frame/scenes/SingletonMonoBehaviour.h"

namespace tank_coop {

class TBCPlayerTank;
class TBCPlayerTurret;

// Every client's list of the tanks and turrets of each team, sorted by view id, and how often
// each team's tank was destroyed. A player's objects leave the lists when the player leaves.
class TBCTankManager : public SingletonMonoBehaviour<TBCTankManager> {
 public:
  engine::Event<TBCPlayerTank*, bool> UpdateTankListListener;
  engine::Event<TBCPlayerTurret*, bool> UpdateTurretListListener;
  engine::Event<> UpdateDestroyedCountListener;

  int32_t AddTank(int32_t teamId, TBCPlayerTank* tank);
  int32_t AddTurret(int32_t teamId, TBCPlayerTurret* turret);
  // Drops a tank or turret that went (its player left); raises the list listener with false.
  void RemoveTank(TBCPlayerTank* tank);
  void RemoveTurret(TBCPlayerTurret* turret);
  TBCPlayerTank* GetTank(int32_t teamId, int32_t index) const;
  TBCPlayerTurret* GetTurret(int32_t teamId, int32_t index) const;
  void IncDestroyedCount(int32_t teamId);
  int32_t GetDestroyedCount(int32_t teamId) const;

  // The team still has a tank and every other team's list is empty.
  bool IsWin(int32_t teamId) const;
  // The team's list exists and is empty.
  bool IsLose(int32_t teamId) const;

 private:
  std::map<int32_t, std::vector<engine::Ref<TBCPlayerTank>>> _tanks;
  std::map<int32_t, std::vector<engine::Ref<TBCPlayerTurret>>> _turrets;
  std::map<int32_t, int32_t> _destroyedCounts;
};

}  // namespace tank_coop
