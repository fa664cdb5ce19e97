/*
 * Checks that UITweenSequence plays the tween components of its own object one at a time, each
 * started by the completion of the one before. The components are configured before the first
 * Play, because that call looks them up and later plays reuse the result. The caller's callback
 * runs after the last component, at once when there are none, and also when the object is
 * destroyed on the way.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "frame/tween/UITweenAnimation.h"
#include "frame/tween/UITweenScale.h"
#include "frame/tween/UITweenSequence.h"
#include "tests/frame/FrameTestWorld.h"

namespace {

using UITweenSequenceTest = FrameTestWorld;

TEST_F(UITweenSequenceTest, WithoutTweenComponentsCompletesAtOnce) {
  auto* sequence = engine::GameObject::Create("Empty")->AddComponent<UITweenSequence>();
  int completed = 0;
  sequence->Play([&] { ++completed; });
  EXPECT_EQ(completed, 1);
}

TEST_F(UITweenSequenceTest, PlaysItsComponentsOneAfterAnotherInComponentOrder) {
  auto* object = engine::GameObject::Create("Title");
  auto* group = object->AddComponent<engine::ui::CanvasGroup>();
  // The order of the AddComponent calls is the order of play: the move is added first, so it runs
  // first.
  auto* move = object->AddComponent<UITweenAnimation>();
  move->SetMovePositions({0, -100, 0}, {0, 0, 0}, 0.1f);
  auto* scale = object->AddComponent<UITweenScale>();
  scale->SetScales({1, 1, 1}, {2, 2, 2});
  scale->SetDuration(0.1f);
  auto* sequence = object->AddComponent<UITweenSequence>();

  int completed = 0;
  sequence->Play([&] { ++completed; });
  EXPECT_TRUE(move->IsPlaying());
  EXPECT_FALSE(scale->IsPlaying());
  // StepUntil stops at the frame where the condition holds, with ten as the limit; 0.1 s needs
  // about three, so a stuck tween fails here and does not hang the test.
  EXPECT_TRUE(StepUntil([&] { return !move->IsPlaying(); }, 10));
  EXPECT_TRUE(scale->IsPlaying());  // started from the move's completion
  EXPECT_EQ(object->transform().LocalScale(), engine::Vec3(1, 1, 1));
  EXPECT_TRUE(StepUntil([&] { return completed > 0; }, 10));
  EXPECT_EQ(object->transform().LocalScale(), engine::Vec3(2, 2, 2));
  EXPECT_EQ(object->transform().LocalPosition(), engine::Vec3(0, 0, 0));
  // The move unlocks the group when it completes, but the scale locks it again on starting and
  // does not release it.
  EXPECT_FALSE(group->interactable);  // the scale came last
  EXPECT_EQ(completed, 1);
}

TEST_F(UITweenSequenceTest, ASequenceDestroyedMidwayStillCompletes) {
  auto* object = engine::GameObject::Create("Title");
  object->AddComponent<UITweenAnimation>()->SetMovePositions({0, -100, 0}, {0, 0, 0}, 0.5f);
  object->AddComponent<UITweenAnimation>()->SetMovePositions({0, 0, 0}, {0, 100, 0}, 0.5f);
  auto* sequence = object->AddComponent<UITweenSequence>();
  int completed = 0;
  sequence->Play([&] { ++completed; });
  // Three of fifteen frames put the destruction inside the first move, with the second not yet
  // begun. The callback must still come, and once, not once for each component.
  Step(3);
  engine::Destroy(object);
  Step(3);
  EXPECT_EQ(completed, 1);
}

TEST_F(UITweenSequenceTest, KeepsTheComponentsFoundOnTheFirstPlay) {
  auto* object = engine::GameObject::Create("Title");
  auto* sequence = object->AddComponent<UITweenSequence>();
  int completed = 0;
  // This play finds no tween components, and that empty result is what the sequence keeps.
  sequence->Play([&] { ++completed; });
  auto* late = object->AddComponent<UITweenScale>();
  late->SetScales({0, 0, 0}, {1, 1, 1});
  late->SetDuration(1);
  // The late scale would need a full second, so completing at once shows that it was not picked
  // up.
  sequence->Play([&] { ++completed; });
  EXPECT_EQ(completed, 2);
  EXPECT_FALSE(late->IsPlaying());
}

}  // namespace
