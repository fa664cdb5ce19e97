/*
 * Two starters set up the application data manager and then request the martial scene on top of
 * what is loaded. The local one goes on without that manager, with debug mode off; the versus one
 * stops, as it has nowhere to put the matching mode.
 */
#include "devtools/martial/MARLocalInitialize.h"

#include <random>
#include <string>

#include "boot/Entry.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "frame/data/ApplicationDataManager.h"
#include "frame/data/Constants.h"
#include "server/UserDataManager.h"

namespace martial {

bool LoadMartialScene() {
  const std::string name(MARLocalInitialize::SceneName);
  // Asked first, so that an unregistered name ends in a log line and false instead of a load
  // request.
  if (!engine::SceneRegistry::Has(name)) {
    engine::Log::Error("MARLocalInitialize: the scene \"" + name + "\" is not built");
    return false;
  }
  engine::World::Current().LoadSceneAsync(name, engine::LoadSceneMode::Additive);
  return true;
}

void MARLocalInitialize::SetDebugMode(bool isDebug) { common::Entry::SetDebugMode(isDebug); }

int32_t MARLocalInitialize::RandomUserID() {
  // One generator for the whole process, seeded on the first call; both ends of the range can be
  // drawn.
  static std::mt19937 random{std::random_device{}()};
  return std::uniform_int_distribution<int32_t>(MinUserID, MaxUserID)(random);
}

void MARLocalInitialize::Start() {
  auto* app = common::ApplicationDataManager::Instance();
  if (app) {
    app->LoadKestronaUnityEnv();
    app->SetEnv(std::string(BuildEnv));
  }
  // Without the frame's managers there are no settings: the quiet, menu-less run.
  SetDebugMode(app && app->IsDebug());
  common::UserDataManager::SetUserID(RandomUserID());
  LoadMartialScene();
}

void MARRoomMatchingDevInitialize::Start() {
  auto* app = common::ApplicationDataManager::Instance();
  if (!app) return;
  app->SetMatchingMode(common::Constants::MatchingMode::Versus);
  LoadMartialScene();
}

}  // namespace martial
