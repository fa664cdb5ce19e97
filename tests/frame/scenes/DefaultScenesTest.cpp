/*
 * Checks that the default registration gives the game scenes a builder, leaves alone one
 * registered earlier, and builds a root that hands its state root to the state manager.
 */
#include <gtest/gtest.h>

#include "frame/scenes/DefaultScenes.h"
#include "frame/scenes/EmptySceneRoot.h"
#include "frame/scenes/MySceneManager.h"
#include "frame/states/StateManager.h"
#include "tests/frame/FrameTestWorld.h"

namespace {

using DefaultScenesTest = FrameTestWorld;

// Kept as a service of the world, so the count starts at zero in each new world.
struct BuildCount {
  int count = 0;
};

TEST_F(DefaultScenesTest, EveryGameSceneOfTheTableGetsABuilder) {
  RegisterDefaultScenes();
  for (const auto& [type, data] : MySceneManager::DefaultSceneTable())
    if (type != SceneType::Entry) {
      EXPECT_TRUE(engine::SceneRegistry::Has(data.unitySceneName)) << data.unitySceneName;
    }
}

TEST_F(DefaultScenesTest, AGameRegisteredFirstKeepsItsBuilder) {
  // The registry outlives the test: the builder counts in the world it builds for.
  engine::SceneRegistry::Register(
      "MartialScene", [](engine::Scene& scene) { ++scene.world().Service<BuildCount>().count; });
  // Must come after the game's own registration: the test shows that the defaults do not replace a
  // builder that is already there.
  RegisterDefaultScenes();
  world.Boot("MartialScene");
  EXPECT_EQ(world.Service<BuildCount>().count, 1);
}

TEST_F(DefaultScenesTest, AnEmptyGameSceneRegistersItsStateRootWhenItStarts) {
  RegisterDefaultScenes();
  engine::SceneRegistry::Register("ResidentForDefaults", [](engine::Scene& scene) {
    engine::GameObject::Create("StateManager", scene)->AddComponent<StateManager>();
  });
  // The state manager has to exist before the game scene loads, because the scene's root hands
  // over its state root when it starts.
  world.Boot("ResidentForDefaults");
  world.LoadSceneAsync(MySceneManager::DefaultSceneTable()[SceneType::WorkTimer].unitySceneName);
  Step(2);
  engine::Scene* scene = world.GetSceneByName("WorkTimerScene");
  ASSERT_NE(scene, nullptr);
  ASSERT_EQ(scene->RootCount(), 1u);
  engine::GameObject* root = scene->RootObjects()[0];
  EXPECT_EQ(root->Name(), "WorkTimerScene");
  auto* sceneRoot = root->GetComponent<EmptySceneRoot>();
  ASSERT_NE(sceneRoot, nullptr);
  ASSERT_NE(sceneRoot->StateRoot(), nullptr);
  EXPECT_EQ(StateManager::Instance()->Root(), sceneRoot->StateRoot());
}

}  // namespace
