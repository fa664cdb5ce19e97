#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace martial {

// What the screens read of a role: its team and the actor that fires each limb (by limb id).
// The match flow fills it from the world's role.
struct MAR_UIRoleView {
  uint8_t team = 0;
  std::array<int, 4> limbActorNumbers{0, 0, 0, 0};

  template <class Role>
  static MAR_UIRoleView Of(const Role& role) {
    MAR_UIRoleView view;
    view.team = role.team;
    view.limbActorNumbers = role.limbActorNumbers;
    return view;
  }

  // The role's distinct players in limb order.
  std::vector<int> GetActorNumberList() const {
    std::vector<int> list;
    for (int actor : limbActorNumbers) {
      bool seen = false;
      for (int other : list) seen = seen || other == actor;
      if (!seen) list.push_back(actor);
    }
    return list;
  }
};

}  // namespace martial
