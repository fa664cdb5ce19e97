#pragma once
#include <cstdint>

#include "engine/Object.h"
#include "ui/icons/PlayerIconWithScore.h"

namespace memorygame {

// A player's icon during play: the kit's icon with score, plus the turn frames (the local
// user's own colour, another for the others) and the mark of a player who left.
class MGPlayerIcon : public common::PlayerIconWithScore {
 public:
  engine::Ref<engine::GameObject> _othersTurnFrame;
  engine::Ref<engine::GameObject> _myTurnFrame;
  engine::Ref<engine::GameObject> _normalFrame;

  void Init(int32_t userID, bool isMine);
  using common::PlayerIconWithScore::Init;
  void SetScore(int score);
  void SetTurn();
  void ResetTurn();
  void SetDisconnect();
  void ResetDisconnect();

  bool IsMine() const { return _isMine; }
  bool IsTurn() const;
  bool IsDisconnected() const { return _disconnected; }

 private:
  bool _isMine = false;
  bool _disconnected = false;
};

}  // namespace memorygame
