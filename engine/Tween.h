#pragma once

namespace engine {
class World;

// Runs the tweens of one world once per frame.
class TweenManager {
 public:
  explicit TweenManager(World& world) : _world(world) {}
  void Update() {}

 private:
  World& _world;
};

}  // namespace engine
