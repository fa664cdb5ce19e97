#pragma once
#include <cstdint>
#include <string>

#include "engine/Object.h"

namespace Tovik {
class DefaultDebugTapper;
}

// `--tap SEED` of the desktop player: starts the automatic tapper as soon as the game's own scene
// is active (taps on the harness would wander off into other games), once start-up has made the
// debug menu or a grace period has passed without one; and writes a heartbeat line with the
// frame and event counts, so that a soak run can tell a player whose frames stopped.
class SoakTapping {
 public:
  // `gameScene` empty: start without waiting for a scene (a test scene).
  SoakTapping(uint32_t seed, std::string gameScene)
      : _seed(seed), _gameScene(std::move(gameScene)) {}

  // Call after each frame, with the player's world current.
  void AfterFrame();
  // The closing line: frames run and events the tapper delivered.
  void Report() const;

  static constexpr const char* kHeartbeatPrefix = "kestrona-player: tapping ";
  static constexpr const char* kReportPrefix = "kestrona-player: tapped ";

 private:
  uint32_t _seed;
  std::string _gameScene;
  bool _inGame = false;
  long _sinceInGame = 0;
  long _frames = 0;
  bool _started = false;
  engine::Ref<Tovik::DefaultDebugTapper> _tapper;
};
