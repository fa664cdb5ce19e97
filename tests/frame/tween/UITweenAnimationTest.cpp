/*
 * Plays UITweenAnimation on a panel and checks position, alpha, the interactable flag and the
 * completion callback frame by frame. One Step is a thirtieth of a second, so 0.1 s takes three
 * frames and 0.5 s fifteen. Make builds the object, the tests then set positions, fade or loop
 * type, and Play locks the group and starts either a tween or, with nothing to tween, a timer. The
 * completion must arrive once, even when the tween is killed or the object destroyed, except that
 * a loop left running never completes.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "frame/tween/UITweenAnimation.h"
#include "tests/frame/FrameTestWorld.h"

namespace {

struct UITweenAnimationTest : FrameTestWorld {
  engine::GameObject* object = nullptr;
  engine::ui::CanvasGroup* group = nullptr;
  UITweenAnimation* animation = nullptr;

  // Without a group the pointer keeps its former value, null in a fresh fixture. Calling Make
  // again builds another panel and points the members at it; the earlier one is not destroyed
  // here.
  void Make(bool withGroup, engine::Vec3 position = {}) {
    object = engine::GameObject::Create("Panel");
    engine::ui::RectTransform::Ensure(object);
    object->transform().SetLocalPosition(position);
    if (withGroup) group = object->AddComponent<engine::ui::CanvasGroup>();
    animation = object->AddComponent<UITweenAnimation>();
  }
};

TEST_F(UITweenAnimationTest, FadeInOnlyUnlocksTheGroupWhenItCompletes) {
  Make(true, {5, 6, 0});
  // Equal ends mean no move at all: the panel stays at (5, 6, 0) and does not jump to (1, 1, 0).
  // Only the duration counts for the fade.
  animation->SetMovePositions({1, 1, 0}, {1, 1, 0}, 0.5f);
  animation->SetFade(true, false);
  int completed = 0;
  animation->Play([&] { ++completed; });
  EXPECT_FALSE(group->interactable);
  EXPECT_FLOAT_EQ(group->alpha, 0);
  // Seven of fifteen frames leave the alpha between its ends; the eight below complete the fade.
  Step(7);
  EXPECT_GT(group->alpha, 0);
  EXPECT_LT(group->alpha, 1);
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(group->interactable);
  Step(8);
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  EXPECT_TRUE(group->interactable);
  EXPECT_EQ(object->transform().LocalPosition(), engine::Vec3(5, 6, 0));  // nothing moved
  EXPECT_FALSE(animation->IsPlaying());
}

TEST_F(UITweenAnimationTest, FadeOutLeavesTheGroupTransparentAndLocked) {
  Make(true);
  animation->SetMovePositions({}, {}, 0.1f);
  animation->SetFade(false, true);
  int completed = 0;
  animation->Play([&] { ++completed; });
  // A fade out begins from full alpha at once, before the first frame.
  EXPECT_FLOAT_EQ(group->alpha, 1);
  // Three frames cover 0.1 s, the fourth is slack for rounding.
  Step(4);
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(group->alpha, 0);
  EXPECT_FALSE(group->interactable);
}

TEST_F(UITweenAnimationTest, NothingToTweenCompletesByTimerWhateverTheLoopType) {
  for (auto loop :
       {UITweenAnimationBase::LoopType::None, UITweenAnimationBase::LoopType::PingPong}) {
    Make(true);
    animation->SetMovePositions({}, {}, 0.5f);
    animation->SetLoopType(loop);
    int completed = 0;
    animation->Play([&] { ++completed; });
    // A waiting timer does not count as playing, though the completion is still to come.
    EXPECT_FALSE(animation->IsPlaying());
    Step(14);
    // Fourteen frames are just short of 0.5 s and the fifteenth reaches it. PingPong does not
    // repeat the timer, as the 30 frames further down show.
    EXPECT_EQ(completed, 0);
    Step(1);
    EXPECT_EQ(completed, 1);
    // This path completes without unlocking the group, unlike a move or a fade in.
    EXPECT_FALSE(group->interactable);
    Step(30);
    EXPECT_EQ(completed, 1);
  }
}

TEST_F(UITweenAnimationTest, RelativeMoveStartsBelowTheOriginAndEndsThereEveryTime) {
  Make(false, {10, 20, 0});
  animation->SetMovePositions({0, -100, 0}, {0, 0, 0}, 0.1f, true, engine::Ease::Linear);
  for (int play = 0; play < 2; ++play) {
    int completed = 0;
    animation->Play([&] { ++completed; });
    // Relative positions are added to the origin: (10, 20) plus (0, -100) is (10, -80). The end
    // offset is zero, so the panel comes back to its origin and the second play can begin from the
    // same place.
    EXPECT_EQ(object->transform().LocalPosition(), engine::Vec3(10, -80, 0));
    Step(1);
    // One of three linear frames covers a third of the 100 units, from -80 to about -46.7.
    EXPECT_NEAR(object->transform().LocalPosition().y, -80 + 100.0f / 3, 0.01f);
    Step(3);
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(object->transform().LocalPosition().y, 20, 1e-3f);
    EXPECT_NEAR(object->transform().LocalPosition().x, 10, 1e-3f);
  }
  EXPECT_EQ(animation->OriginPosition(), engine::Vec3(10, 20, 0));
}

TEST_F(UITweenAnimationTest, AbsoluteMoveGoesFromToAndUnlocksTheGroup) {
  Make(true, {0, 0, 0});
  animation->SetMovePositions({-300, 0, 0}, {0, 0, 0}, 0.2f);
  bool done = false;
  animation->Play([&] { done = true; });
  // The start position is applied inside Play, so the panel is never drawn at its old place first.
  EXPECT_EQ(object->transform().LocalPosition(), engine::Vec3(-300, 0, 0));
  EXPECT_FALSE(group->interactable);
  EXPECT_TRUE(animation->IsPlaying());
  Step(7);
  EXPECT_TRUE(done);
  EXPECT_EQ(object->transform().LocalPosition(), engine::Vec3(0, 0, 0));
  EXPECT_TRUE(group->interactable);
  // The rectangle follows the tweened position.
  EXPECT_EQ(engine::ui::RectTransform::Of(object)->anchoredPosition(), engine::Vec2(0, 0));
}

TEST_F(UITweenAnimationTest, ALoopingTweenNeverCompletes) {
  Make(true);
  animation->SetMovePositions({0, 0, 0}, {0, 50, 0}, 0.1f);
  animation->SetLoopType(UITweenAnimationBase::LoopType::Clamp);
  int completed = 0;
  animation->Play([&] { ++completed; });
  // Two seconds hold twenty passes of 0.1 s, and none of them reports a completion.
  Step(60);
  EXPECT_EQ(completed, 0);
  EXPECT_TRUE(animation->IsPlaying());
  EXPECT_TRUE(animation->RunningTween().IsActive());
}

TEST_F(UITweenAnimationTest, AKilledOrDestroyedPlayStillEndsItsCallersWait) {
  // The four ways a play can be cut short: its tween killed, its object destroyed during a tween
  // or during the timer, and an endless loop killed.
  enum class End { KillTween, DestroyObject, DestroyTimedPlay, KillLoop };
  for (End end : {End::KillTween, End::DestroyObject, End::DestroyTimedPlay, End::KillLoop}) {
    SCOPED_TRACE(static_cast<int>(end));
    Make(true);
    if (end == End::DestroyTimedPlay)
      animation->SetMovePositions({}, {}, 1.0f);  // nothing to tween: a timer stands in
    else
      animation->SetMovePositions({0, 0, 0}, {0, 50, 0}, 1.0f);
    if (end == End::KillLoop) animation->SetLoopType(UITweenAnimationBase::LoopType::PingPong);
    int completed = 0;
    animation->Play([&] { ++completed; });
    Step(3);
    if (end == End::KillTween || end == End::KillLoop) {
      // Kill reports the completion before it returns, even for the loop, which would not have
      // completed by itself.
      animation->RunningTween().Kill();
      EXPECT_EQ(completed, 1);
    } else {
      engine::Destroy(object);
      Step();  // the object goes at the end of this frame, its play's completion on the next
      EXPECT_EQ(completed, 0);
      Step();
      EXPECT_EQ(completed, 1);
    }
    // Sixty frames go well past the one second duration, so a second completion at the play's
    // natural end would show here.
    Step(60);
    EXPECT_EQ(completed, 1);  // once
  }
}

TEST_F(UITweenAnimationTest, PauseHoldsTheTweenAndResumeGoesOn) {
  Make(false);
  animation->SetMovePositions({0, 0, 0}, {0, 90, 0}, 0.3f, false, engine::Ease::Linear);
  bool done = false;
  animation->Play([&] { done = true; });
  // 0.3 s is nine frames. Three run before the pause and six remain after it, so the seven below
  // suffice only if the paused frames were not counted and the tween did not start over.
  Step(3);
  float y = object->transform().LocalPosition().y;
  animation->Pause();
  Step(30);
  EXPECT_FLOAT_EQ(object->transform().LocalPosition().y, y);
  EXPECT_FALSE(done);
  animation->Resume();
  Step(7);
  EXPECT_TRUE(done);
}

TEST_F(UITweenAnimationTest, SetFromPositionPlacesWithoutPlaying) {
  Make(false, {0, 0, 0});
  animation->SetMovePositions({0, -100, 0}, {0, 0, 0}, 0.1f, true);
  animation->SetFromPosition();
  EXPECT_EQ(object->transform().LocalPosition(), engine::Vec3(0, -100, 0));
  // No tween was started, so the frames leave the panel at the start position.
  Step(10);
  EXPECT_EQ(object->transform().LocalPosition(), engine::Vec3(0, -100, 0));
}

TEST_F(UITweenAnimationTest, PlaysOnStartWhenAskedTo) {
  Make(true);
  animation->SetMovePositions({}, {}, 0.1f);
  animation->SetFade(true, false);
  animation->SetPlayOnAwake(true);
  Step(1);  // Start runs
  EXPECT_TRUE(animation->IsPlaying());
  Step(5);
  EXPECT_FLOAT_EQ(group->alpha, 1);
}

TEST_F(UITweenAnimationTest, PlayAsyncEndsWhenThePlayHasCompleted) {
  Make(true);
  animation->SetMovePositions({}, {}, 0.1f);
  animation->SetFade(true, false);
  engine::RoutineHandle handle = animation->PlayAsync();
  EXPECT_FALSE(handle.IsDone());
  // Two of the three frames have run, so the handle is still open; the next three leave room for
  // the routine to notice the completion.
  Step(2);
  EXPECT_FALSE(handle.IsDone());
  Step(3);
  EXPECT_TRUE(handle.IsDone());
  EXPECT_FLOAT_EQ(group->alpha, 1);
}

}  // namespace
