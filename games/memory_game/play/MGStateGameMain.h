#pragma once
#include "engine/Event.h"
#include "engine/Object.h"
#include "frame/states/StateBase.h"
#include "games/memory_game/data/MemoryGameData.h"

namespace memorygame {

class MGCard;

// The play state: the current player's taps on the grid become the turn's first and second
// picks; the server's pushes turn the cards (the scene root replays them).
class MGStateGameMain : public StateBase {
 public:
  bool IsStarted() const { return _isStarted; }
  static bool IsSelectedFirstCard();
  static bool IsSelectedSecondCard();

  void OnClickCard(MGCard* card);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void onChangeGameData(const MemoryGameData& record);
  void Started();
  void SendPick(bool first, int32_t cardID);

  bool _isStarted = false;
  engine::Connection _recordConnection;
  engine::Ref<engine::GameObject> _fadeObject;
};

}  // namespace memorygame
