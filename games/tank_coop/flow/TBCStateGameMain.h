#pragma once
#include <cstdint>
#include <string>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "frame/states/StateBase.h"
#include "games/tank_coop/tank/TBCViewType.h"

namespace common {
struct PhotonTeamData;
}

namespace tank_coop {

class PhotonLeaveRoomUI;
class TBCMapCamera;
class TBCPlayerTank;
class TBCPlayerTurret;

// The game screen: gives this player its role and its tank or turret, keeps the score, switches
// views, shows the map, and ends the match when a team has no tank left.
class TBCStateGameMain : public StateBase {
 public:
  engine::Ref<engine::GameObject> _winText, _loseText, _mapImage;
  engine::Ref<PhotonLeaveRoomUI> _backButton;
  engine::Ref<TBCMapCamera> _mapCamera;
  engine::Ref<engine::ui::Text> _scoreText;

  // "<color=cyan>{team 2's losses}</color> - <color=white>{team 1's losses}</color>".
  static std::string ScoreText(int32_t team2Destroyed, int32_t team1Destroyed);
  // Whether this client drives: alone in its team, or first of the session's sorted user ids
  // that are in its team (first in the room's player list without a user list).
  static bool IsDriver(bool aloneInTeam, const common::PhotonTeamData* team = nullptr);

  void OnClickChangeView(TBCViewType view);
  void OnToggleMap();
  int32_t TeamId() const { return _teamId; }
  TBCPlayerTank* MyTank() const { return _myTank.Get(); }
  TBCPlayerTurret* MyTurret() const { return _myTurret.Get(); }
  bool IsOver() const { return _over; }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnStartAnimationComplete() override;

 private:
  void SetViewType(TBCViewType view);
  void UpdateScore();
  void CheckWinLose();

  engine::Ref<TBCPlayerTank> _myTank;
  engine::Ref<TBCPlayerTurret> _myTurret;
  int32_t _teamId = 0;
  bool _started = false, _over = false;
  engine::Connection _tankList, _destroyedCounts;
};

}  // namespace tank_coop
