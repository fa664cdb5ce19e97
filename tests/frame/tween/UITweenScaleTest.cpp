/*
 * Checks the scale tween's start and end values, its callback and its effect on the canvas group.
 * Each test sets scales and duration before Play, then counts frames of a thirtieth of a second.
 * Equal scales leave the object as it is and complete by time alone, and a looping scale never
 * completes.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "frame/tween/UITweenScale.h"
#include "tests/frame/FrameTestWorld.h"

namespace {

using UITweenScaleTest = FrameTestWorld;

TEST_F(UITweenScaleTest, ScalesFromToAndLeavesTheGroupLocked) {
  auto* object = engine::GameObject::Create("Button");
  auto* group = object->AddComponent<engine::ui::CanvasGroup>();
  auto* scale = object->AddComponent<UITweenScale>();
  scale->SetScales({0, 0, 0}, {1, 1, 1});
  scale->SetDuration(0.2f);
  int completed = 0;
  scale->Play([&] { ++completed; });
  // The start scale is applied by Play itself, before a frame has run.
  EXPECT_EQ(object->transform().LocalScale(), engine::Vec3(0, 0, 0));
  EXPECT_FALSE(group->interactable);
  Step(7);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(object->transform().LocalScale(), engine::Vec3(1, 1, 1));
  EXPECT_FALSE(group->interactable);  // unlike the move, the scale never unlocks it
  EXPECT_FALSE(scale->IsPlaying());
}

TEST_F(UITweenScaleTest, EqualScalesCompleteAfterTheDuration) {
  auto* object = engine::GameObject::Create("Button");
  // A scale different from the configured one shows that equal ends are not applied: it is still 2
  // at the end, not 1.
  object->transform().SetLocalScale({2, 2, 2});
  auto* scale = object->AddComponent<UITweenScale>();
  scale->SetScales({1, 1, 1}, {1, 1, 1});
  scale->SetDuration(0.1f);
  int completed = 0;
  scale->Play([&] { ++completed; });
  // Two of the three frames in 0.1 s; the next one completes the play.
  Step(2);
  EXPECT_EQ(completed, 0);
  Step(1);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(object->transform().LocalScale(), engine::Vec3(2, 2, 2));
}

TEST_F(UITweenScaleTest, APingPongScaleRunsForEver) {
  auto* object = engine::GameObject::Create("Pulse");
  auto* scale = object->AddComponent<UITweenScale>();
  scale->SetScales({1, 1, 1}, {1.2f, 1.2f, 1});
  scale->SetDuration(0.1f);
  scale->SetLoopType(UITweenAnimationBase::LoopType::PingPong);
  int completed = 0;
  scale->Play([&] { ++completed; });
  // A pass takes three frames, so six end back at 1 and three more end at 1.2.
  Step(6);  // two passes: out and back
  EXPECT_NEAR(object->transform().LocalScale().x, 1, 1e-3f);
  Step(3);
  EXPECT_NEAR(object->transform().LocalScale().x, 1.2f, 1e-3f);
  EXPECT_EQ(completed, 0);
}

}  // namespace
