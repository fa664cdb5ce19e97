/*
 * Plays show and hide clips on simulated views and checks pose, animator state and completion
 * callbacks frame by frame. Make builds a view with an animator and a UIAnimation whose callbacks
 * count; a Play call then poses the view, and stepping the world carries the clip to its callback.
 * A 0.3 s clip lasts nine frames of 1/30 s, which explains most step counts here. The loading bar
 * and the bare animator have set-ups of their own, for the flags and for clip events.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "tests/ui/widgets/WidgetTestWorld.h"
#include "ui/anim/Animator.h"
#include "ui/anim/UIAnimation.h"
#include "ui/anim/UIAnimationControllers.h"
#include "ui/anim/UILoadingBar.h"

using common::animation::AnimationBase;
using common::animation::Animator;
using common::animation::UIAnimationControllers;
using common::animation::UIAnimationLook;

namespace {

struct UIAnimationTest : WidgetTestWorld {
  engine::GameObject* view = nullptr;
  UIAnimation* animation = nullptr;
  Animator* animator = nullptr;
  int enabled = 0, disabled = 0;

  // Show and hide get the same length. The closing Step lets one frame pass, after which the
  // animator rests in its idle state. Call this before Alpha or Scale, which read through `view`
  // unchecked.
  void Make(UIAnimationLook look = UIAnimationLook::Pop, float seconds = 0.3f) {
    view = engine::GameObject::Create("View", canvas);
    engine::ui::RectTransform::Ensure(view);
    animator = UIAnimationControllers::Attach(
        view, UIAnimationControllers::ShowHide(look, seconds, seconds));
    animation = view->AddComponent<UIAnimation>();
    animation->_enableComplete = [this] { ++enabled; };
    animation->_disableComplete = [this] { ++disabled; };
    Step();
  }
  float Alpha() const { return view->GetComponent<engine::ui::CanvasGroup>()->alpha; }
  float Scale() const { return view->transform().LocalScale().x; }
};

TEST_F(UIAnimationTest, ShowPlaysFromHiddenToFullAndCompletesOnceAtItsEnd) {
  Make();
  EXPECT_EQ(animator->CurrentState(), UIAnimationControllers::IdleState);
  animation->PlayEnableAnimation();
  // Posed at the clip's start at once, so the view never shows a frame in its built look.
  EXPECT_FLOAT_EQ(Alpha(), 0);
  EXPECT_NEAR(Scale(), 0.85f, 1e-4);
  // Turns true at the call, not at the clip's end: `enabled` is still 0 eight frames later. Only
  // the callback tells that the clip has finished.
  EXPECT_TRUE(animation->IsEnableAnimationCompleted());
  EXPECT_FALSE(animation->IsDisableAnimationCompleted());
  // Four of nine frames. The wide bounds leave the easing curve free and only ask for a value in
  // between.
  Step(4);  // 0.133 s
  EXPECT_GT(Alpha(), 0.3f);
  EXPECT_LT(Alpha(), 0.9f);
  Step(4);  // 0.267 s
  EXPECT_EQ(enabled, 0);
  Step(1);  // 0.3 s
  EXPECT_EQ(enabled, 1);
  EXPECT_FLOAT_EQ(Alpha(), 1);
  EXPECT_NEAR(Scale(), 1, 1e-4);
  // A second more, to catch a callback that repeats.
  Step(30);
  EXPECT_EQ(enabled, 1);
  EXPECT_EQ(disabled, 0);
}

TEST_F(UIAnimationTest, HideFadesOutStopsPointersAndCompletesOnce) {
  Make(UIAnimationLook::Fade);
  animation->PlayEnableAnimation();
  // One frame more than the show needs, so the hide starts from the full look.
  Step(10);
  animation->PlayDisableAnimation();
  EXPECT_FALSE(animation->IsEnableAnimationCompleted());
  EXPECT_TRUE(animation->IsDisableAnimationCompleted());
  EXPECT_FLOAT_EQ(Alpha(), 1);
  // Pointers are let through from the moment the hide starts, while the view is still fully
  // opaque.
  EXPECT_FALSE(view->GetComponent<engine::ui::CanvasGroup>()->blocksRaycasts);
  Step(5);
  EXPECT_LT(Alpha(), 1);
  EXPECT_GT(Alpha(), 0);
  EXPECT_FLOAT_EQ(Scale(), 1);  // a fade leaves the scale alone
  // With the five above this makes nine frames, the clip's whole length.
  Step(4);
  EXPECT_EQ(disabled, 1);
  EXPECT_FLOAT_EQ(Alpha(), 0);
  Step(20);
  EXPECT_EQ(disabled, 1);
  EXPECT_EQ(enabled, 1);
}

TEST_F(UIAnimationTest, HidingDuringTheShowCutsItShortWithoutItsCompletion) {
  Make();
  animation->PlayEnableAnimation();
  Step(3);
  animation->PlayDisableAnimation();
  // Long enough for the hide and also for the six frames the show had left, so a zero in `enabled`
  // means its completion was dropped, not merely late.
  Step(20);
  EXPECT_EQ(enabled, 0);
  EXPECT_EQ(disabled, 1);
}

TEST_F(UIAnimationTest, ACompletionMayStartTheOtherAnimation) {
  Make();
  // Replaces the counting callback set in Make, so it has to count for itself. It starts the hide
  // from inside the show's own completion.
  animation->_enableComplete = [this] {
    ++enabled;
    animation->PlayDisableAnimation();
  };
  animation->PlayEnableAnimation();
  Step(9);
  EXPECT_EQ(enabled, 1);
  // The state set by the callback must survive the rest of that frame's update.
  EXPECT_EQ(animator->CurrentState(), UIAnimationControllers::DisableState);
  Step(9);
  EXPECT_EQ(disabled, 1);
  EXPECT_EQ(enabled, 1);
}

TEST_F(UIAnimationTest, ReactivatingAViewPlaysItsShowAgain) {
  Make();
  animation->PlayEnableAnimation();
  Step(10);
  view->SetActive(false);
  // No Play call here: activation alone restarts the show, and the view is back at its start pose
  // before any frame runs.
  view->SetActive(true);
  EXPECT_FLOAT_EQ(Alpha(), 0);
  Step(9);
  EXPECT_EQ(enabled, 2);
}

TEST_F(UIAnimationTest, WithoutAnAnimatorTheCompletionStillComesOnTheNextFrame) {
  auto* bare = engine::GameObject::Create("Bare", canvas);
  auto* plain = bare->AddComponent<UIAnimation>();
  int done = 0;
  plain->_enableComplete = [&] { ++done; };
  // Without an animator there is no clip to wait for, yet the callback is still held back until
  // the next frame, so callers can rely on it never running inside the call.
  plain->PlayEnableAnimation();
  EXPECT_EQ(done, 0);
  Step();
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(Logged("UIAnimation: no animator on Bare"));
  EXPECT_FALSE(plain->IsEnableAnimationCompleted());
}

TEST_F(UIAnimationTest, ZeroLengthClipsCompleteOnTheNextUpdateNotInsideTheCall) {
  Make(UIAnimationLook::Fade, 0);
  animation->PlayEnableAnimation();
  EXPECT_EQ(enabled, 0);
  // The end pose is applied within the call; only the callback waits for the update.
  EXPECT_FLOAT_EQ(Alpha(), 1);
  Step();
  EXPECT_EQ(enabled, 1);
}

// The slider and the animator are put on the object before UILoadingBar, and one frame passes
// before a test starts. LoadingBar() must then return that same slider.
struct UILoadingBarTest : WidgetTestWorld {
  engine::GameObject* bar = nullptr;
  UILoadingBar* loading = nullptr;
  Animator* animator = nullptr;

  UILoadingBarTest() {
    bar = engine::GameObject::Create("LoadingBar", canvas);
    engine::ui::RectTransform::Ensure(bar);
    bar->AddComponent<engine::ui::Slider>();
    animator = UIAnimationControllers::Attach(bar, UIAnimationControllers::LoadingBar());
    loading = bar->AddComponent<UILoadingBar>();
    Step();
  }
};

TEST_F(UILoadingBarTest, TheHideClipsEndClearsBothFlagsAndTheBarCanShowAgain) {
  ASSERT_NE(loading->LoadingBar(), nullptr);
  EXPECT_EQ(loading->LoadingBar(), bar->GetComponent<engine::ui::Slider>());
  loading->PlayEnableAnimation();
  Step(10);
  EXPECT_TRUE(animator->GetBool(AnimationBase::EnableFlag));
  EXPECT_EQ(animator->CurrentState(), UIAnimationControllers::EnableState);
  loading->LoadingBar()->SetValue(0.5f);
  loading->PlayDisableAnimation();
  // The show flag is left on until the hide clip ends.
  EXPECT_TRUE(animator->GetBool(AnimationBase::EnableFlag));
  EXPECT_EQ(animator->CurrentState(), UIAnimationControllers::DisableState);
  // Nine frames run the hide clip to its end, where both flags drop together.
  Step(9);
  EXPECT_FALSE(animator->GetBool(AnimationBase::EnableFlag));
  EXPECT_FALSE(animator->GetBool(AnimationBase::DisableFlag));
  EXPECT_FLOAT_EQ(bar->GetComponent<engine::ui::CanvasGroup>()->alpha, 0);
  // Works only from cleared flags as checked above, and switches the state within the call.
  loading->PlayEnableAnimation();
  EXPECT_EQ(animator->CurrentState(), UIAnimationControllers::EnableState);
}

struct EventLog : engine::Behaviour, common::animation::IAnimationEventReceiver {
  std::vector<std::string> events;
  // Builds an owned string from the view, so the record stays valid after the call returns.
  void OnAnimationEvent(std::string_view function) override { events.emplace_back(function); }
};

using AnimatorTest = WidgetTestWorld;

TEST_F(AnimatorTest, LoopingClipsFireTheirEventsOncePerPassAndUnknownFlagsWarn) {
  auto controller = std::make_shared<common::animation::AnimatorController>();
  controller->defaultState = "Spin";
  common::animation::AnimationClip spin;
  spin.length = 0.2f;
  spin.loop = true;
  spin.events.push_back({0.1f, "Half"});
  controller->states["Spin"] = spin;
  auto* object = engine::GameObject::Create("Spinner", canvas);
  // Hides the fixture's `log` of captured lines for the rest of this test.
  auto* log = object->AddComponent<EventLog>();
  auto* animator = object->AddComponent<Animator>();
  animator->SetController(controller);
  // One second is five passes of 0.2 s, with the event falling at 0.1, 0.3, 0.5, 0.7 and 0.9 s:
  // five in all.
  Step(30);
  EXPECT_EQ(log->events.size(), 5u);
  animator->SetBool("missing", true);
  EXPECT_TRUE(Logged("Animator: parameter 'missing' does not exist on Spinner"));
}

}  // namespace
