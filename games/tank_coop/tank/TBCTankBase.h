#pragma once
#include <array>
#include <cstdint>

#include "engine/Object.h"
#include "engine/Tween.h"
#include "platform/realtime/RoomBehaviour.h"

namespace platform {
class NetworkView;
}

namespace tank_coop {

// A cell of the grid.
struct GridPos {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const GridPos&) const = default;
};

// The held control of the on-screen panel.
enum class ControllType : int32_t {
  None = 0,
  MoveForward = 1,
  MoveBack = 2,
  TurnLeft = 3,
  TurnRight = 4,
  Fire = 5,
};

// Base of tank and turret: a team, a cell and a heading (0 to 3, a quarter turn each), and grid
// steps that tween cell by cell and quarter turn by quarter turn.
class TBCTankBase : public platform::RoomBehaviour {
 public:
  struct Start {
    GridPos cell;
    int32_t heading = 0;
  };
  // Team id to start cell and heading; teams outside 1 to 4 have none.
  static const Start* StartOf(int32_t teamId);
  // One cell forward for a heading (wrapped into 0 to 3).
  static GridPos StepOf(int32_t heading);
  static engine::Vec3 WorldOf(GridPos cell);
  static float YawOf(int32_t heading) { return -90.0f * static_cast<float>(heading); }

  int32_t TeamId() const { return _teamId; }
  void SetTeamId(int32_t teamId) { _teamId = teamId; }
  GridPos GridPosition() const { return _gridPosition; }
  GridPos NextGridPosition() const { return _nextGridPosition; }
  int32_t GridAngle() const { return _gridAngle; }
  int32_t NextGridAngle() const { return _nextGridAngle; }
  bool IsOneOperator() const { return _isOneOperator; }
  void SetOneOperator(bool on) { _isOneOperator = on; }
  float MoveSpeed() const { return _moveSpeed; }
  void SetMoveSpeed(float steps) { _moveSpeed = steps; }
  float RotationSpeed() const { return _rotationSpeed; }
  void SetRotationSpeed(float steps) { _rotationSpeed = steps; }
  ControllType LastControl() const { return _lastControl; }
  bool IsIdle() const { return _gridAngle == _nextGridAngle && _gridPosition == _nextGridPosition; }
  bool IsTurning() const { return _gridAngle != _nextGridAngle; }

  // Starts a step or a quarter turn; only when idle unless forced. True when one started.
  bool Control(ControllType type, bool forced);
  // Places the object at a cell and heading at once.
  void ResetGridPosition(GridPos cell, int32_t heading);
  virtual void OnHoldButton(ControllType type) { Control(type, false); }

  platform::NetworkView* View();

 protected:
  void OnDestroy() override;

 private:
  // Steps only onto floor: walls, unknown ids and cells outside the map block a tank.
  static bool CanEnter(GridPos cell);

  int32_t _teamId = 0;
  engine::Ref<platform::NetworkView> _view;
  engine::Tween _moveTween;
  engine::Tween _turnTween;
  GridPos _gridPosition, _nextGridPosition;
  int32_t _gridAngle = 0, _nextGridAngle = 0;
  bool _isOneOperator = false;
  float _moveSpeed = 1, _rotationSpeed = 1;
  ControllType _lastControl = ControllType::None;
};

}  // namespace tank_coop
