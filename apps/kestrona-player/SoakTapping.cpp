/*
 * Each frame moves two one-way latches: the game's scene has been seen active, then the tapper has
 * been started. A later change of scene therefore neither stops the tapping nor starts it again.
 * Heartbeat and closing line take their event count from the same tapper reference.
 */
#include "SoakTapping.h"

#include <cstdio>
#include <string>

#include "devtools/tools/tapper/AutoTapping.h"
#include "devtools/tools/tapper/DefaultDebugTapper.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "frame/debug/DebugMenu.h"

namespace {
// Start-up makes the menu within its first frames; a release environment never does.
constexpr long kMenuGraceFrames = 60;
// About ten seconds of frames.
constexpr long kHeartbeatFrames = 300;
}  // namespace

void SoakTapping::AfterFrame() {
  ++_frames;
  if (!_inGame) {
    engine::Scene* active = engine::World::Current().ActiveScene();
    _inGame = _gameScene.empty() || (active && active->Name() == _gameScene);
  }
  if (_inGame) ++_sinceInGame;
  // The count already includes this frame, so without a menu the tapper starts on the 60th frame
  // in the game.
  if (!_started && _inGame && (DebugMenu::Instance() || _sinceInGame >= kMenuGraceFrames)) {
    _started = true;
    _tapper = Tovik::StartAutoTapping(_seed);
    std::printf("kestrona-player: automatic tapper started with seed %u\n", _seed);
  }
  auto* tapper = _tapper.Get();
  if (tapper && _frames % kHeartbeatFrames == 0)
    std::printf("%sframe %ld events %llu\n", kHeartbeatPrefix, _frames,
                static_cast<unsigned long long>(tapper->LoggedCount()));
}

void SoakTapping::Report() const {
  // A run that ends before the tapper started reports 0 events.
  std::printf("%s%llu events in %ld frames\n", kReportPrefix,
              static_cast<unsigned long long>(_tapper.Get() ? _tapper.Get()->LoggedCount() : 0),
              _frames);
}
