/*
 * Sets up one player for tests and takes its driver off again at the end. The constructor starts
 * log capture before it attaches the driver, so lines written while attaching are kept too, and
 * then connects the bridge to the fake host. After that, tests run frames and look at the log or
 * the active scene.
 */
#include "DrivenPlayer.h"

#include "platform/bridge/HostBridge.h"

DrivenPlayer::DrivenPlayer(const std::string& name, int maxFrames)
    : world(clock, name), _maxFrames(maxFrames) {
  engine::World::Scope scope(world);
  engine::Log::SetEnabled(true);
  engine::Log::SetConsole(false);
  // The listener holds `this`, so the player must not move while it is connected.
  logConnection = engine::Log::Listen([this](engine::LogLevel level, std::string_view text) {
    log.emplace_back(level, std::string(text));
  });
  driver.Attach(world);
  driver.SetIoSlice(0.002);
  platform::HostBridge::Of(world).SetTransport(host);
}

DrivenPlayer::~DrivenPlayer() {
  driver.Detach(world);
  // A production run switches the logger off; the next test starts with it on.
  engine::Log::SetEnabled(true);
}

bool DrivenPlayer::RunUntil(const std::function<bool()>& pred, int maxFrames) {
  return driver.RunUntil(
      [&] {
        // The scope is opened anew for each check, so pred can use calls that depend on the
        // current world.
        engine::World::Scope scope(world);
        return pred();
      },
      maxFrames > 0 ? maxFrames : _maxFrames);
}

bool DrivenPlayer::Logged(std::string_view text) const {
  for (const auto& [level, line] : log)
    if (line == text) return true;
  return false;
}

bool DrivenPlayer::LoggedContaining(std::string_view part) const {
  for (const auto& [level, line] : log)
    if (line.find(part) != std::string::npos) return true;
  return false;
}

std::string DrivenPlayer::ActiveSceneName() {
  engine::World::Scope scope(world);
  engine::Scene* s = world.ActiveScene();
  return s ? s->Name() : std::string();
}
