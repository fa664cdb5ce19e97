/*
 * Keeps the name of a test scene in the current world and, on start-up, runs the game's entry
 * initialisation and then swaps the harness scene for that scene. StartUp gives the app its
 * start-up record first; the callback it hands to Entry::initialize then sets the environment and
 * starts the OpenScene routine. SetScene has to come before StartUp, which does nothing while the
 * name is empty.
 */
#include "devtools/tools/TestSceneHandOver.h"

#include "boot/Entry.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "frame/data/ApplicationDataManager.h"
#include "frame/data/ApplicationStartUpDataSO.h"
#include "frame/scenes/MySceneManager.h"
#include "frame/scenes/SceneData.h"

namespace devtools {

namespace {

struct HandOverState {
  std::string scene;
};

HandOverState& State() { return engine::World::Current().Service<HandOverState>(); }

engine::Routine OpenScene(std::string scene) {
  engine::World& world = engine::World::Current();
  // The harness's scene goes: the test scene stands where the game's scene would.
  std::string harness;
  if (auto* scenes = MySceneManager::Instance())
    if (const SceneData* row = scenes->GetSceneData(SceneType::KestronaDummy))
      harness = row->unitySceneName;
  // The load is additive so that the harness scene stays until the test scene is loaded and
  // active; only then is it unloaded.
  engine::AsyncOperationPtr load = world.LoadSceneAsync(scene, engine::LoadSceneMode::Additive);
  while (!load->isDone) co_await engine::NextFrame{};
  world.SetActiveScene(world.GetSceneByName(scene));
  if (!harness.empty() && world.GetSceneByName(harness)) world.UnloadSceneAsync(harness);
  engine::Log::Info(std::string(TestSceneHandOver::kOpenedMessage) + scene);
}

}  // namespace

void TestSceneHandOver::SetScene(std::string scene) { State().scene = std::move(scene); }

const std::string& TestSceneHandOver::Scene() { return State().scene; }

bool TestSceneHandOver::StartUp() {
  // Copied, so that a later SetScene does not change which scene this hand-over opens.
  const std::string scene = Scene();
  auto* app = common::ApplicationDataManager::Instance();
  if (scene.empty() || !app) return false;
  // The game's record: its name and frame rate, as the test scene shows them.
  if (auto asset = common::ApplicationStartUpDataSO::Load())
    if (const auto* record = asset->Data.TryGetValue(app->ApplicationID()))
      app->SetStartUpData(*record);
  common::Entry::initialize([scene](const std::string& build_env) {
    auto* app = common::ApplicationDataManager::Instance();
    if (!app) return;
    app->SetEnv(build_env);
    if (!app->HasEnvData()) return;
    common::Entry::SetDebugMode(app->IsDebug());
    engine::World::Current().StartRoutine(OpenScene(scene));
  });
  // True means begun, not opened: the callback still stops when the environment has no data.
  return true;
}

}  // namespace devtools
