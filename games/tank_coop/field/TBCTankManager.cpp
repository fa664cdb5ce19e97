/*
 * Keeps per-team lists of tanks and turrets ordered by network view id, so an index follows that
 * order and not the order of arrival. Adding sorts the object in and raises the list event with
 * true; removing raises it with false, and only if the object was listed. The tank lists also
 * decide the match: a team's entry stays in the map once emptied, which is how IsLose tells a team
 * that lost its tanks from one that was never listed.
 */
#include "games/tank_coop/field/TBCTankManager.h"

#include <algorithm>

#include "games/tank_coop/tank/TBCPlayerTank.h"
#include "games/tank_coop/tank/TBCPlayerTurret.h"
#include "platform/realtime/NetworkView.h"

namespace tank_coop {
namespace {

template <class T>
int32_t ViewIdOf(const engine::Ref<T>& object) {
  // An object that has gone, or one without a view, sorts as id 0.
  if (!object) return 0;
  platform::NetworkView* view = object->View();
  return view ? view->ViewId() : 0;
}

template <class T>
int32_t AddSorted(std::vector<engine::Ref<T>>& list, T* object) {
  list.emplace_back(object);
  // With ids 1001 and 2001 listed, adding 1500 returns index 1 and moves 2001 to index 2, so an
  // index handed out earlier can go stale.
  std::stable_sort(list.begin(), list.end(),
                   [](const auto& a, const auto& b) { return ViewIdOf(a) < ViewIdOf(b); });
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].Get() == object) return static_cast<int32_t>(i);
  return -1;
}

// Removes `object` and any entry whose object has gone; true when `object` was listed.
template <class T>
bool RemoveFrom(std::map<int32_t, std::vector<engine::Ref<T>>>& lists, T* object) {
  bool found = false;
  for (auto& [team, list] : lists) {
    auto end = std::remove_if(list.begin(), list.end(), [&](const engine::Ref<T>& r) {
      bool match = r.Get() == object;
      found = found || match;
      return match || !r;
    });
    list.erase(end, list.end());
  }
  return found;
}

template <class T>
T* At(const std::map<int32_t, std::vector<engine::Ref<T>>>& lists, int32_t teamId, int32_t index) {
  auto it = lists.find(teamId);
  if (it == lists.end() || index < 0 || index >= static_cast<int32_t>(it->second.size()))
    return nullptr;
  return it->second[static_cast<size_t>(index)].Get();
}

}  // namespace

int32_t TBCTankManager::AddTank(int32_t teamId, TBCPlayerTank* tank) {
  int32_t index = AddSorted(_tanks[teamId], tank);
  UpdateTankListListener(tank, true);
  return index;
}

int32_t TBCTankManager::AddTurret(int32_t teamId, TBCPlayerTurret* turret) {
  int32_t index = AddSorted(_turrets[teamId], turret);
  UpdateTurretListListener(turret, true);
  return index;
}

void TBCTankManager::RemoveTank(TBCPlayerTank* tank) {
  if (RemoveFrom(_tanks, tank)) UpdateTankListListener(tank, false);
}

void TBCTankManager::RemoveTurret(TBCPlayerTurret* turret) {
  if (RemoveFrom(_turrets, turret)) UpdateTurretListListener(turret, false);
}

TBCPlayerTank* TBCTankManager::GetTank(int32_t teamId, int32_t index) const {
  return At(_tanks, teamId, index);
}

TBCPlayerTurret* TBCTankManager::GetTurret(int32_t teamId, int32_t index) const {
  return At(_turrets, teamId, index);
}

void TBCTankManager::IncDestroyedCount(int32_t teamId) {
  // A team's first loss creates its count at 0 before adding. The event carries no team, so
  // listeners read the counts back.
  ++_destroyedCounts[teamId];
  UpdateDestroyedCountListener();
}

int32_t TBCTankManager::GetDestroyedCount(int32_t teamId) const {
  auto it = _destroyedCounts.find(teamId);
  return it == _destroyedCounts.end() ? 0 : it->second;
}

bool TBCTankManager::IsWin(int32_t teamId) const {
  auto own = _tanks.find(teamId);
  if (own == _tanks.end() || own->second.empty()) return false;
  // With team 1 holding one tank and team 2's list emptied, team 1 wins; a rival that was never
  // listed does not prevent a win either.
  for (const auto& [team, list] : _tanks)
    if (team != teamId && !list.empty()) return false;
  return true;
}

bool TBCTankManager::IsLose(int32_t teamId) const {
  auto own = _tanks.find(teamId);
  return own != _tanks.end() && own->second.empty();
}

}  // namespace tank_coop
