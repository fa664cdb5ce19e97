#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/Object.h"

namespace martial {

class MAR_Puppet;

// One puppet's side of the match: its index, its team, and which actor fires each limb.
class MAR_Role {
 public:
  uint8_t idx = 0;
  uint8_t team = 0;
  int rank = 0;
  int score = 0;
  int earn = 0;
  std::array<int, 4> limbActorNumbers{};
  engine::Ref<MAR_Puppet> puppet;

  MAR_Role(uint8_t index, uint8_t teamId) : idx(index), team(teamId) {}

  // Two actors: both hands to the first, both feet to the second; otherwise limb i goes to
  // actorNumbers[min(i, n - 1)]. An empty list assigns no limb.
  void SetLimbActorNumbers(const std::vector<int>& actorNumbers);

  int GetPuppetOwnerActorNumber() const { return limbActorNumbers[0]; }
  bool IsPuppetOwner() const;
  bool IsLocal() const;
  bool IsActorNumberContained(int actor) const;
  bool IsLocalLimb(uint8_t limbId) const;
  // Hands the leaver's limbs to partners: (replaced, primary, secondary) for each limb.
  void ReplaceActorNumber(int leaver);
  void ReplaceLimbActorNumber(int actor, uint8_t replaceLimbId, uint8_t primaryLimbId,
                              uint8_t secondaryLimbId);
};

}  // namespace martial
