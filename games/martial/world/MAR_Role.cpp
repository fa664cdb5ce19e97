/*
 * Maps the four limbs of a puppet to the actors who fire them and repairs the map when one leaves.
 * The actor of limb 0 owns the puppet, so a replacement there also moves ownership.
 */
#include "games/martial/world/MAR_Role.h"

#include <algorithm>

#include "games/martial/core/MAR_Util.h"

namespace martial {

void MAR_Role::SetLimbActorNumbers(const std::vector<int>& actorNumbers) {
  size_t n = actorNumbers.size();
  if (n == 0) return;
  // Three actors a, b, c give a, b, c, c; one actor gets all four.
  for (size_t i = 0; i < limbActorNumbers.size(); ++i)
    limbActorNumbers[i] = n == 2 ? actorNumbers[i / 2] : actorNumbers[std::min(i, n - 1)];
}

bool MAR_Role::IsPuppetOwner() const {
  return GetPuppetOwnerActorNumber() == MAR_Util::GetLocalActorNumber();
}

bool MAR_Role::IsLocal() const { return IsActorNumberContained(MAR_Util::GetLocalActorNumber()); }

bool MAR_Role::IsActorNumberContained(int actor) const {
  return std::find(limbActorNumbers.begin(), limbActorNumbers.end(), actor) !=
         limbActorNumbers.end();
}

bool MAR_Role::IsLocalLimb(uint8_t limbId) const {
  return limbId < limbActorNumbers.size() &&
         limbActorNumbers[limbId] == MAR_Util::GetLocalActorNumber();
}

void MAR_Role::ReplaceActorNumber(int leaver) {
  ReplaceLimbActorNumber(leaver, 0, 1, 2);
  ReplaceLimbActorNumber(leaver, 1, 0, 2);
  ReplaceLimbActorNumber(leaver, 2, 3, 0);
  ReplaceLimbActorNumber(leaver, 3, 2, 0);
}

void MAR_Role::ReplaceLimbActorNumber(int actor, uint8_t replaceLimbId, uint8_t primaryLimbId,
                                      uint8_t secondaryLimbId) {
  if (limbActorNumbers[replaceLimbId] != actor) return;
  int partner = limbActorNumbers[primaryLimbId];
  // With limbs 1, 1, 2, 2 and actor 1 leaving, the other hand is the leaver's too, so it first
  // takes limb 2's actor and both hands become 2. A sole actor has no partner and stays.
  if (partner == actor) {
    limbActorNumbers[primaryLimbId] = limbActorNumbers[secondaryLimbId];
    partner = limbActorNumbers[primaryLimbId];
  }
  limbActorNumbers[replaceLimbId] = partner;
}

}  // namespace martial
