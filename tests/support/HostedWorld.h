#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "frame/data/ApplicationDataManager.h"
#include "frame/bridge/UnityMessageManagerWrapper.h"
#include "platform/bridge/FakeHost.h"
#include "platform/bridge/HostBridge.h"

// A player instance for frame tests: a world on a manual clock whose bridge talks to a fake
// host, an object with the host-bridge wrapper and the application data manager, and every log
// line written while it lives.
struct HostedWorld {
  engine::ManualClock clock;
  engine::World world{clock, "player"};
  engine::World::Scope scope{world};
  std::shared_ptr<platform::FakeHost> host = std::make_shared<platform::FakeHost>();
  engine::GameObject* managers = nullptr;
  UnityMessageManagerWrapper* wrapper = nullptr;
  common::ApplicationDataManager* app = nullptr;
  std::vector<std::pair<engine::LogLevel, std::string>> log;
  engine::Connection logConnection;

  explicit HostedWorld(bool withManagers = true) {
    engine::Log::SetEnabled(true);
    engine::Log::SetConsole(false);
    logConnection = engine::Log::Listen([this](engine::LogLevel level, std::string_view text) {
      log.emplace_back(level, std::string(text));
    });
    platform::HostBridge::Of(world).SetTransport(host);
    if (withManagers) {
      managers = engine::GameObject::Create("ManagerObjects");
      wrapper = managers->AddComponent<UnityMessageManagerWrapper>();
      app = managers->AddComponent<common::ApplicationDataManager>();
    }
  }

  // Frames of 1/30 s; host texts reach the player in the next frame's input phase.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      clock.Advance(1.0 / 30);
      world.Frame();
    }
  }

  bool Logged(std::string_view text) const {
    for (const auto& [level, line] : log)
      if (line == text) return true;
    return false;
  }
  bool LoggedContaining(std::string_view part) const {
    for (const auto& [level, line] : log)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
};
