/*
 * Gathers the lamps under two roots and drives them either all together or as a moving window on
 * the around ring. The public calls gather on demand, so the roots may be set at any time before
 * the first call that needs lamps. The chase and the all-lamps modes exclude each other: each of
 * the latter stops the running routine first.
 */
#include "games/roulette/board/RLTLampManager.h"

#include "games/roulette/board/RLTLamp.h"

namespace roulette {

void RLTLampManager::Awake() { Gather(); }

void RLTLampManager::Gather() {
  // A manager built in code gets its roots after it woke: gather once they are set.
  if (_gathered || (!_aroundRoot && !_baseRoot)) return;
  // Gathering happens once, so lamps added under the roots afterwards are not picked up.
  _gathered = true;
  auto collect = [](engine::GameObject* root, std::vector<engine::Ref<RLTLamp>>& out) {
    if (!root) return;
    for (RLTLamp* lamp : root->GetComponentsInChildren<RLTLamp>(true)) out.emplace_back(lamp);
  };
  collect(_aroundRoot.Get(), _around);
  collect(_baseRoot.Get(), _base);
}

const std::vector<engine::Ref<RLTLamp>>& RLTLampManager::AroundLamps() {
  Gather();
  return _around;
}

const std::vector<engine::Ref<RLTLamp>>& RLTLampManager::BaseLamps() {
  Gather();
  return _base;
}

std::vector<RLTLamp*> RLTLampManager::AllLamps() {
  Gather();
  std::vector<RLTLamp*> all;
  for (auto* list : {&_around, &_base})
    for (auto& lamp : *list)
      if (lamp) all.push_back(lamp.Get());
  return all;
}

RLTLamp* RLTLampManager::Around(int index) {
  if (_around.empty()) return nullptr;
  int count = static_cast<int>(_around.size());
  // Wraps both ways: with 20 lamps, index 20 gives 0 and index -1 gives 19.
  return _around[static_cast<size_t>(((index % count) + count) % count)].Get();
}

void RLTLampManager::TurnOnAll() {
  // A chase left running would go on switching ring lamps after this.
  StopRotate();
  for (RLTLamp* lamp : AllLamps()) lamp->TurnOn();
}

void RLTLampManager::TurnOffAll() {
  StopRotate();
  for (RLTLamp* lamp : AllLamps()) lamp->TurnOff();
}

void RLTLampManager::BlinkAll() {
  StopRotate();
  for (RLTLamp* lamp : AllLamps()) lamp->Blink();
}

void RLTLampManager::StopRotate() { _rotate.Stop(); }

void RLTLampManager::Rotate(int count) {
  // A running chase keeps its own window size; a new count takes effect only after StopRotate.
  if (IsRotating()) return;
  Gather();
  for (auto& lamp : _around)
    if (lamp) lamp->TurnOff();
  // Chase reads the position from its first step, so it is reset before the routine starts.
  _position = 0;
  _rotate = StartRoutine(Chase(count));
}

engine::Routine RLTLampManager::Chase(int count) {
  // The window lights up one lamp per frame, from its front back to its first lamp.
  for (int i = count; i >= 0; --i) {
    if (RLTLamp* lamp = Around(i + _position)) lamp->TurnOn();
    co_await engine::NextFrame{};
  }
  while (true) {
    co_await engine::WaitSeconds{ChaseInterval};
    // With a count of 6, lamps 0 to 6 are lit; the first step darkens 0 and lights 7, leaving 1 to
    // 7.
    if (RLTLamp* off = Around(_position)) off->TurnOff();
    if (RLTLamp* on = Around(_position + count + 1)) on->TurnOn();
    ++_position;
  }
}

}  // namespace roulette
