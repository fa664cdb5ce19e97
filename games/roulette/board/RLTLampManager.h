#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace roulette {

class RLTLamp;

// The lamps of the board: a chase of lit lamps round the ring while the wheel turns, all on or
// all blinking otherwise.
class RLTLampManager : public engine::Behaviour {
 public:
  static constexpr double ChaseInterval = 0.1;

  engine::Ref<engine::GameObject> _aroundRoot;
  engine::Ref<engine::GameObject> _baseRoot;

  void TurnOnAll();
  void TurnOffAll();
  void BlinkAll();
  // k + 1 consecutive around lamps lit, the window moving on by one every ChaseInterval.
  void Rotate(int count);
  void StopRotate();

  bool IsRotating() const { return !_rotate.IsDone(); }
  const std::vector<engine::Ref<RLTLamp>>& AroundLamps();
  const std::vector<engine::Ref<RLTLamp>>& BaseLamps();

 protected:
  void Awake() override;

 private:
  void Gather();
  std::vector<RLTLamp*> AllLamps();
  RLTLamp* Around(int index);
  engine::Routine Chase(int count);

  std::vector<engine::Ref<RLTLamp>> _around;
  std::vector<engine::Ref<RLTLamp>> _base;
  bool _gathered = false;
  int _position = 0;
  engine::RoutineHandle _rotate;
};

}  // namespace roulette
