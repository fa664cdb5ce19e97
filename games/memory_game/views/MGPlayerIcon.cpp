/*
 * Adds turn frames and a disconnect flag to the shared score icon. SetTurn and ResetTurn switch
 * the three frames together, and IsTurn reads the answer back from the frame objects instead of a
 * stored flag. Init has to come before SetTurn, as it records whether the local user's frame or
 * the others' is used.
 */
#include "games/memory_game/views/MGPlayerIcon.h"

#include "engine/GameObject.h"

namespace memorygame {

namespace {
void SetShown(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}
}  // namespace

void MGPlayerIcon::Init(int32_t userID, bool isMine) {
  _isMine = isMine;
  common::PlayerIconWithScore::Init(userID, FrameColor::White, true, true, 0);
  SetScore(0);
  ResetTurn();
  ResetDisconnect();
}

void MGPlayerIcon::SetScore(int score) { common::PlayerIconWithScore::SetScore(score); }

void MGPlayerIcon::SetTurn() {
  SetShown(_normalFrame, false);
  SetShown(_myTurnFrame, _isMine);
  SetShown(_othersTurnFrame, !_isMine);
}

void MGPlayerIcon::ResetTurn() {
  SetShown(_normalFrame, true);
  SetShown(_myTurnFrame, false);
  SetShown(_othersTurnFrame, false);
}

bool MGPlayerIcon::IsTurn() const {
  // With neither turn frame set this is false, even after SetTurn.
  return (_myTurnFrame && _myTurnFrame->ActiveSelf()) ||
         (_othersTurnFrame && _othersTurnFrame->ActiveSelf());
}

void MGPlayerIcon::SetDisconnect() {
  _disconnected = true;
  common::PlayerIconWithScore::SetDisconnect(true, false);
}

void MGPlayerIcon::ResetDisconnect() {
  _disconnected = false;
  common::PlayerIconWithScore::SetDisconnect(false, false);
}

}  // namespace memorygame
