/*
 * Checks how a scene root passes its state root to the state manager. The state root must be set
 * before initState is called, or the call only warns and the manager keeps its old root.
 */
#include <gtest/gtest.h>

#include "frame/scenes/MySceneBase.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/frame/StateTestStates.h"

namespace {

class TestSceneRoot : public MySceneBase<TestSceneRoot> {};

struct MySceneBaseTest : FrameTestWorld {
  StateManager* states = engine::GameObject::Create("StateManager")->AddComponent<StateManager>();
};

TEST_F(MySceneBaseTest, WithoutAStateRootWarnsAndLeavesTheMachineAlone) {
  auto* other = engine::GameObject::Create("OtherRoot");
  states->SetStateRoot(other);
  auto* root = engine::GameObject::Create("Scene")->AddComponent<TestSceneRoot>();
  root->initState();
  EXPECT_TRUE(Logged("_stateRoot is null"));
  EXPECT_EQ(states->Root(), other);
}

TEST_F(MySceneBaseTest, HandsItsStateRootToTheMachine) {
  auto* scene = engine::GameObject::Create("Scene");
  auto* stateRoot = engine::GameObject::Create("StateRoot", scene);
  auto* a = AddTraceState<StateA>(stateRoot, "A", nullptr, true);
  // The object, its UI and the state stack are all put in use first, so that the reset has
  // something to undo.
  a->gameObject()->SetActive(true);
  a->ActivateUI();
  auto* root = scene->AddComponent<TestSceneRoot>();
  root->SetStateRoot(stateRoot);
  states->PushState<StateA>();
  EXPECT_EQ(TestSceneRoot::Instance(), root);

  root->initState();
  EXPECT_EQ(states->Root(), stateRoot);
  EXPECT_EQ(states->StateStackCout(), 0);
  EXPECT_FALSE(a->UIRoots()[0]->ActiveSelf());
  EXPECT_TRUE(a->gameObject()->ActiveSelf());

  // Passing true also switches off the state's own object, which the plain call left on.
  root->initState(true);
  EXPECT_FALSE(a->gameObject()->ActiveSelf());
}

}  // namespace
