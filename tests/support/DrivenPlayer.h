#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Clock.h"
#include "engine/Driver.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "platform/bridge/FakeHost.h"

// One player for tests of the whole player: a world on a manual clock stepped by its driver,
// whose bridge talks to a fake host, with every log line kept. Real sockets: each frame lets
// loopback I/O run briefly.
struct DrivenPlayer {
  engine::ManualClock clock;
  engine::World world;
  engine::Driver driver{clock};
  std::shared_ptr<platform::FakeHost> host = std::make_shared<platform::FakeHost>();
  std::vector<std::pair<engine::LogLevel, std::string>> log;
  engine::Connection logConnection;

  // `maxFrames` is the frame budget of RunUntil.
  DrivenPlayer(const std::string& name, int maxFrames);
  ~DrivenPlayer();
  DrivenPlayer(const DrivenPlayer&) = delete;
  DrivenPlayer& operator=(const DrivenPlayer&) = delete;

  void Step(int frames = 1) { driver.Step(frames); }
  // Frames until pred holds (checked before each, with the world current); false after
  // maxFrames (0: the player's budget).
  bool RunUntil(const std::function<bool()>& pred, int maxFrames = 0);

  bool Logged(std::string_view text) const;
  bool LoggedContaining(std::string_view part) const;
  std::string ActiveSceneName();

 private:
  int _maxFrames;
};
