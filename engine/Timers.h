#pragma once

namespace engine {
class World;

// Runs the reactive timers of one world once per frame.
class TimerScheduler {
 public:
  explicit TimerScheduler(World& world) : _world(world) {}
  void Update() {}

 private:
  World& _world;
};

}  // namespace engine
