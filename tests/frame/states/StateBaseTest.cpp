/*
 * Checks one state on its own, without a state manager: pausing, the enter and leave animations of
 * its UI roots, the hook before leaving, and interactability. The animation calls return at once
 * and report through a callback, so the tests step the world by frames and look at a counter
 * before and after the expected end.
 */
#include <gtest/gtest.h>

#include "frame/states/StateBase.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/frame/StateTestStates.h"

namespace {

using StateBaseTest = FrameTestWorld;

TEST_F(StateBaseTest, PauseAndResumeAreNotRepeated) {
  auto* state = AddTraceState<StateA>(nullptr, "A", nullptr, false);
  state->gameObject()->SetActive(true);
  world.SendApplicationPause(false);  // a resume without a pause
  EXPECT_EQ(state->resumes, 0);
  world.SendApplicationPause(true);
  world.SendApplicationPause(true);
  EXPECT_EQ(state->suspends, 1);
  EXPECT_TRUE(state->IsSuspended());
  world.SendApplicationPause(false);
  world.SendApplicationPause(false);
  EXPECT_EQ(state->resumes, 1);
  EXPECT_FALSE(state->IsSuspended());
}

TEST_F(StateBaseTest, AnimationsPlayOnEveryUIRootAndCompleteTogether) {
  auto* state = AddTraceState<StateA>(nullptr, "A", nullptr, true, 0.25f);
  // A second root with a longer enter and no leave animation.
  auto* slow = engine::GameObject::Create("Slow", state->gameObject());
  auto* enter = slow->AddComponent<UITweenAnimation>();
  // At 30 frames a second 0.5 s takes 15 frames, against 8 for the first root's 0.25 s, so the one
  // callback is due after 8 + 7 steps.
  enter->SetMovePositions({0, 0, 0}, {10, 0, 0}, 0.5f);
  state->SetUIRoots({state->UIRoots()[0], slow});
  state->gameObject()->SetActive(true);

  int entered = 0;
  state->PlayStartAnimation([&] { ++entered; });
  Step(8);
  EXPECT_EQ(entered, 0);  // the slow root still runs
  Step(7);
  EXPECT_EQ(entered, 1);

  int left = 0;
  state->PlayEndAnimation([&] { ++left; });
  Step(8);  // only the first root has a leave animation
  EXPECT_EQ(left, 1);
  EXPECT_FALSE(slow->ActiveSelf());
  EXPECT_FALSE(state->UIRoots()[0]->ActiveSelf());
}

TEST_F(StateBaseTest, WithoutAnimationsTheStepsCompleteOnTheNextFrame) {
  auto* state = AddTraceState<StateA>(nullptr, "A", nullptr, false);
  state->gameObject()->SetActive(true);
  int done = 0;
  state->PlayStartAnimation([&] { ++done; });
  state->PlayEndAnimationCore([&] { ++done; });
  // Even with nothing to animate, the callbacks do not run inside the Play calls, so a caller can
  // finish its own work first.
  EXPECT_EQ(done, 0);
  Step();
  EXPECT_EQ(done, 2);
}

TEST_F(StateBaseTest, TheEndAnimationHookRunsBeforeTheLeaveAnimation) {
  auto* state = AddTraceState<StateA>(nullptr, "A", nullptr, true);
  state->gameObject()->SetActive(true);
  state->ActivateUI();
  std::function<void()> next;
  state->SetEndAnimation(
      [&](std::function<void()> continuation) { next = std::move(continuation); });
  int left = 0;
  state->PlayEndAnimation([&] { ++left; });
  // The leave animation needs 8 frames, so 20 would be plenty if it did not wait for the hook's
  // continuation.
  Step(20);
  EXPECT_EQ(left, 0);
  EXPECT_TRUE(state->UIRoots()[0]->ActiveSelf());
  next();
  Step(8);
  EXPECT_EQ(left, 1);
  EXPECT_FALSE(state->UIRoots()[0]->ActiveSelf());
}

TEST_F(StateBaseTest, SetInteractableReachesOnlyRootsWithACanvasGroup) {
  auto* state = AddTraceState<StateA>(nullptr, "A", nullptr, true);
  auto* plain = engine::GameObject::Create("Plain", state->gameObject());
  // The root without a CanvasGroup and the null entry both have to be passed over.
  state->SetUIRoots({state->UIRoots()[0], plain, nullptr});
  state->SetInteractable(false);
  EXPECT_FALSE(state->UIRoots()[0]->GetComponent<engine::ui::CanvasGroup>()->interactable);
  state->SetInteractable(true);
  EXPECT_TRUE(state->UIRoots()[0]->GetComponent<engine::ui::CanvasGroup>()->interactable);
}

}  // namespace
