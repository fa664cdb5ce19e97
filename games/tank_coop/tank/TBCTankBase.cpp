/*
 * Moves a tank or turret over the grid, one cell or one quarter turn at a time. Control refuses a
 * step while another runs unless forced, and a move onto anything but floor; otherwise it writes
 * the goal into the _next fields and starts a tween, whose completion copies the goal into the
 * current fields. A difference between the two is therefore the busy state that IsIdle reads.
 * ResetGridPosition sets both at once, which also frees an object whose step it cut short.
 */
#include "games/tank_coop/tank/TBCTankBase.h"

#include "engine/GameObject.h"
#include "games/tank_coop/Constants.h"
#include "games/tank_coop/map/TiledMapBuilder.h"
#include "platform/realtime/NetworkView.h"

namespace tank_coop {
namespace {

constexpr std::array<TBCTankBase::Start, 4> kStarts = {{
    {{1, 8}, 0},
    {{8, 1}, 2},
    {{1, 8}, 0},
    {{8, 1}, 2},
}};
// Indexed by heading, in the same order as the quarter turns of YawOf; if the two disagreed, an
// object would face one way and step another.
constexpr std::array<GridPos, 4> kSteps = {{{0, -1}, {-1, 0}, {0, 1}, {1, 0}}};

// The % operator keeps the sign, hence the second round: -1 gives -1, then 3, while 4 gives 0.
int32_t Wrap(int32_t heading) { return ((heading % 4) + 4) % 4; }

float Duration(float stepsPerSecond) { return stepsPerSecond > 0 ? 1.0f / stepsPerSecond : 1.0f; }

}  // namespace

const TBCTankBase::Start* TBCTankBase::StartOf(int32_t teamId) {
  if (teamId < 1 || teamId > static_cast<int32_t>(kStarts.size())) return nullptr;
  return &kStarts[static_cast<size_t>(teamId - 1)];
}

GridPos TBCTankBase::StepOf(int32_t heading) { return kSteps[static_cast<size_t>(Wrap(heading))]; }

engine::Vec3 TBCTankBase::WorldOf(GridPos cell) {
  return {Constants::GridSize * static_cast<float>(cell.x), 0,
          -Constants::GridSize * static_cast<float>(cell.y)};
}

bool TBCTankBase::CanEnter(GridPos cell) {
  common::TiledMapBuilder* map = common::TiledMapBuilder::Instance();
  return map && map->GetTileId(cell.x, cell.y, 0) == static_cast<int32_t>(Constants::TileId::Floor);
}

platform::NetworkView* TBCTankBase::View() {
  if (!_view) _view = gameObject()->GetComponent<platform::NetworkView>();
  return _view.Get();
}

bool TBCTankBase::Control(ControllType type, bool forced) {
  // Stored before the idle check, so LastControl also reports a control that was refused.
  _lastControl = type;
  if (!forced && !IsIdle()) return false;
  engine::GameObject* self = gameObject();
  switch (type) {
    case ControllType::MoveForward:
    case ControllType::MoveBack: {
      GridPos step = StepOf(_gridAngle);
      int32_t sign = type == ControllType::MoveForward ? 1 : -1;
      GridPos target{_gridPosition.x + sign * step.x, _gridPosition.y + sign * step.y};
      // Leaving before the _next fields change keeps a blocked object idle.
      if (!CanEnter(target)) return false;
      _nextGridPosition = target;
      _moveTween.Kill();
      _moveTween = engine::Tween::Move(self, WorldOf(target), Duration(_moveSpeed))
                       .SetEase(engine::Ease::Linear)
                       .OnComplete([this, target] {
                         _gridPosition = target;
                         _lastControl = ControllType::None;
                       });
      return true;
    }
    case ControllType::TurnLeft:
    case ControllType::TurnRight: {
      // A left turn from heading 3 wraps to 0, a right turn from 0 to 3.
      int32_t next = Wrap(_gridAngle + (type == ControllType::TurnLeft ? 1 : -1));
      _nextGridAngle = next;
      _turnTween.Kill();
      _turnTween =
          engine::Tween::LocalRotateShortest(self, {0, YawOf(next), 0}, Duration(_rotationSpeed))
              .SetEase(engine::Ease::Linear)
              .OnComplete([this, next] {
                _gridAngle = next;
                _lastControl = ControllType::None;
              });
      return true;
    }
    default:
      return false;
  }
}

void TBCTankBase::ResetGridPosition(GridPos cell, int32_t heading) {
  // A reset ends any step on its way, so the object does not slide off its new cell.
  _moveTween.Kill();
  _turnTween.Kill();
  _gridPosition = _nextGridPosition = cell;
  _gridAngle = _nextGridAngle = Wrap(heading);
  gameObject()->transform().SetPosition(WorldOf(cell));
  gameObject()->transform().SetLocalEulerAngles({0, YawOf(_gridAngle), 0});
}

void TBCTankBase::OnDestroy() {
  // The completion callbacks hold a bare this, so no tween may outlive the object.
  _moveTween.Kill();
  _turnTween.Kill();
}

}  // namespace tank_coop
