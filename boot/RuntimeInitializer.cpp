/*
 * Decides at boot which scenes join the first one and when the player counts as initialised. The
 * flag and the first scene's name live in a service of the current world, so they are kept per
 * world. A test scene or a start on the entry scene sets the flag at once; any other start leaves
 * it to a routine that swaps the entry scene in over several frames.
 */
#include "boot/RuntimeInitializer.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "frame/data/Constants.h"
#include "frame/bridge/EnvProvider.h"

namespace {
struct InitializerState {
  bool initialized = false;
  std::string firstScene;
};

InitializerState& State() { return engine::World::Current().Service<InitializerState>(); }
}  // namespace

bool RuntimeInitializer::Initialized() {
  // May be asked while no world is current, and then answers false.
  engine::World* w = engine::World::CurrentOrNull();
  return w && w->Service<InitializerState>().initialized;
}

const std::string& RuntimeInitializer::FirstSceneName() { return State().firstScene; }

void RuntimeInitializer::InitializeBeforeSceneLoad() {
  engine::World& world = engine::World::Current();
  InitializerState& state = State();
  world.SetTargetFrameRate(common::Constants::FRAME_RATE);
  engine::Scene* active = world.ActiveScene();
  state.firstScene = active ? active->Name() : std::string();

  // Without the environment nothing is loaded: the player waits on the first scene for good.
  auto env = EnvProvider::LoadKestronaUnityEnv();
  if (!env) return;
  if (env->isTestScene) {
    state.initialized = true;
    return;
  }
  world.LoadSceneAsync(std::string(common::Constants::ManagerSceneName),
                       engine::LoadSceneMode::Additive);
  if (state.firstScene == common::Constants::EntrySceneName) {
    state.initialized = true;
    return;
  }
  world.StartRoutine(forcedEntryRoutine(state.firstScene));
}

// The name is taken by value: the coroutine keeps its own copy across the frames it waits,
// whatever becomes of the caller's string.
engine::Routine RuntimeInitializer::forcedEntryRoutine(std::string firstScene) {
  engine::World& world = engine::World::Current();
  const std::string entry(common::Constants::EntrySceneName);
  world.UnloadSceneAsync(firstScene);
  engine::AsyncOperationPtr load = world.LoadSceneAsync(entry, engine::LoadSceneMode::Additive);
  while (!load->isDone) co_await engine::NextFrame{};
  if (!world.SetActiveScene(world.GetSceneByName(entry)))
    engine::Log::Error("RuntimeInitializer: \"" + entry + "\" could not be made active");
  world.Service<InitializerState>().initialized = true;
}
