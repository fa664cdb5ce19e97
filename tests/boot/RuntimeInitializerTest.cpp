// The load-time initialiser: which scenes it loads, unloads and activates, and when it reports
// itself initialised.
#include <gtest/gtest.h>

#include "BootTestPlayer.h"
#include "boot/RuntimeInitializer.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "frame/data/ApplicationDataManager.h"

namespace {

// Notes, when it wakes, whether the initialiser was done by then.
struct InitializedAtWake {
  // Tells a scene that never woke from one that woke too early, since both leave `initialized`
  // false.
  bool woke = false;
  bool initialized = false;
};
// Writes into a service of its own world, so a test can still read the result after the probe's
// scene has been unloaded.
class WakeProbe : public engine::Behaviour {
 protected:
  void Awake() override {
    auto& probe = world().Service<InitializedAtWake>();
    probe.woke = true;
    probe.initialized = RuntimeInitializer::Initialized();
  }
};

constexpr const char* kOtherScene = "BootTestOtherScene";

// Must run before Install, which boots the world on the registered name.
void RegisterOtherScene() {
  engine::SceneRegistry::Register(kOtherScene, [](engine::Scene& scene) {
    engine::GameObject::Create(kOtherScene, scene)->AddComponent<WakeProbe>();
  });
}

// Opens its own scope, so it can be called with or without one. It tells only whether the scene is
// loaded, not whether it is active.
bool Loaded(BootTestPlayer& p, const char* name) {
  engine::World::Scope scope(p.world);
  return p.world.GetSceneByName(name) != nullptr;
}

}  // namespace

// Install alone leaves the initialiser done with the manager scene still pending; one frame later
// both scenes are loaded and the entry scene is still the active one.
TEST(RuntimeInitializer, OnTheEntrySceneLoadsTheManagersBesideItAndIsDoneBeforeAnythingWakes) {
  BootTestPlayer p;
  p.Install("EntryScene");
  {
    engine::World::Scope scope(p.world);
    EXPECT_TRUE(RuntimeInitializer::Initialized());
    EXPECT_EQ(RuntimeInitializer::FirstSceneName(), "EntryScene");
    EXPECT_EQ(p.world.TargetFrameRate(), 30);
    // The manager scene's load completes at the start of the next frame.
    EXPECT_FALSE(Loaded(p, "ManagerScene"));
  }
  p.Step();
  EXPECT_TRUE(Loaded(p, "ManagerScene"));
  EXPECT_TRUE(Loaded(p, "EntryScene"));
  EXPECT_EQ(p.ActiveSceneName(), "EntryScene");
  engine::World::Scope scope(p.world);
  EXPECT_NE(common::ApplicationDataManager::Instance(), nullptr);
}

// Here the initialiser isn't done when the first scene wakes, because the swap takes further
// frames. By the time it reports itself done, the other scene is gone and both usual scenes are
// loaded.
TEST(RuntimeInitializer, ReplacesAnyOtherFirstSceneWithTheEntrySceneBeforeItIsDone) {
  RegisterOtherScene();
  BootTestPlayer p;
  p.Install(kOtherScene);
  {
    engine::World::Scope scope(p.world);
    auto& probe = p.world.Service<InitializedAtWake>();
    EXPECT_TRUE(probe.woke);
    EXPECT_FALSE(probe.initialized);
    EXPECT_FALSE(RuntimeInitializer::Initialized());
  }
  ASSERT_TRUE(p.RunUntil([] { return RuntimeInitializer::Initialized(); }, 10));
  EXPECT_FALSE(Loaded(p, kOtherScene));
  EXPECT_TRUE(Loaded(p, "EntryScene"));
  EXPECT_TRUE(Loaded(p, "ManagerScene"));
  EXPECT_EQ(p.ActiveSceneName(), "EntryScene");
  // The entry scene's start-up then goes on as usual.
  EXPECT_TRUE(p.RunUntil([&] { return !p.host->Requests().empty(); }, 10));
  EXPECT_EQ(p.host->Requests().front().name, "getAppID");
}

// With `isTestScene` set, the initialiser is done before the first scene wakes, the opposite of
// the replacement case above.
TEST(RuntimeInitializer, ATestSceneEnvironmentLoadsNoManagersAndKeepsTheFirstScene) {
  RegisterOtherScene();
  TempAssets assets;
  assets.EditEnv([](nlohmann::json& env) { env["isTestScene"] = true; });
  BootTestPlayer p(assets.Root());
  p.Install(kOtherScene);
  {
    engine::World::Scope scope(p.world);
    EXPECT_TRUE(RuntimeInitializer::Initialized());
    EXPECT_TRUE(p.world.Service<InitializedAtWake>().initialized);
  }
  // Several frames, since a scene load asked for at boot would show only from the next frame on.
  p.Step(5);
  EXPECT_FALSE(Loaded(p, "ManagerScene"));
  EXPECT_FALSE(Loaded(p, "EntryScene"));
  EXPECT_EQ(p.ActiveSceneName(), kOtherScene);
}

// Initialized() stays false for good here, and the entry scene sends no request while it does. The
// scene itself is present only because the world was booted on it.
TEST(RuntimeInitializer, WithoutAnEnvironmentFileNothingLoadsAndStartUpWaitsForGood) {
  TempAssets assets;
  assets.Remove("Env/kestrona-unity-env");
  BootTestPlayer p(assets.Root());
  p.Install("EntryScene");
  p.Step(30);
  engine::World::Scope scope(p.world);
  EXPECT_FALSE(RuntimeInitializer::Initialized());
  EXPECT_FALSE(Loaded(p, "ManagerScene"));
  EXPECT_EQ(p.ActiveSceneName(), "EntryScene");
  EXPECT_TRUE(p.Logged("Env Error!!"));
  EXPECT_TRUE(p.host->Requests().empty());
}
