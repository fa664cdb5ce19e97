/*
 * Builds the show and hide clips in code and joins them into controllers that the animation flags
 * drive. Each clip turns its time into eased progress, and Pose writes the result to the canvas
 * group and, for Pop, to the scale. Each clip also carries one event at its end, which is how
 * UIAnimation and UILoadingBar learn that it has finished. The two controllers differ in what
 * happens when both flags are on.
 */
#include "ui/anim/UIAnimationControllers.h"

#include <memory>
#include <string>

#include "engine/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/anim/AnimationBase.h"

namespace common::animation {

namespace {

constexpr float kPopStartScale = 0.85f;

// A clip of length 0 goes straight to its end pose instead of dividing by zero.
float Progress(float time, float length) { return length > 0 ? time / length : 1.0f; }

void Pose(engine::GameObject& object, float alpha, float scale, bool blocksPointers) {
  if (auto* group = object.GetComponent<engine::ui::CanvasGroup>()) {
    group->alpha = alpha;
    group->blocksRaycasts = blocksPointers;
  }
  // A negative scale means the look does not animate it, so the object keeps its own.
  if (scale >= 0) object.transform().SetLocalScale({scale, scale, 1});
}

}  // namespace

AnimationClip UIAnimationControllers::ShowClip(UIAnimationLook look, float seconds) {
  AnimationClip clip;
  clip.length = seconds;
  // Halfway, t is 0.5 and OutQuad gives an opacity of 0.75. The Pop scale runs from 0.85 to 1,
  // passing 1 on the way because OutBack overshoots. Pointers are blocked from the first sample,
  // which undoes an earlier hide.
  clip.sample = [look, seconds](engine::GameObject& object, float time) {
    float t = Progress(time, seconds);
    float alpha = engine::EvaluateEase(engine::Ease::OutQuad, t);
    float scale = -1;
    if (look == UIAnimationLook::Pop)
      scale =
          kPopStartScale + (1 - kPopStartScale) * engine::EvaluateEase(engine::Ease::OutBack, t);
    Pose(object, alpha, scale, true);
  };
  clip.events.push_back({seconds, std::string(AnimationBase::EnableCompleteEvent)});
  return clip;
}

AnimationClip UIAnimationControllers::HideClip(UIAnimationLook look, float seconds) {
  AnimationClip clip;
  clip.length = seconds;
  // Halfway, InQuad gives 0.25, so opacity is 0.75 and the Pop scale is 1 - 0.15 * 0.25 = 0.9625.
  clip.sample = [look, seconds](engine::GameObject& object, float time) {
    float t = Progress(time, seconds);
    float alpha = 1 - engine::EvaluateEase(engine::Ease::InQuad, t);
    float scale = -1;
    if (look == UIAnimationLook::Pop)
      scale = 1 - (1 - kPopStartScale) * engine::EvaluateEase(engine::Ease::InQuad, t);
    // A view on its way out no longer takes touches.
    Pose(object, alpha, scale, false);
  };
  clip.events.push_back({seconds, std::string(AnimationBase::DisableCompleteEvent)});
  return clip;
}

AnimatorControllerPtr UIAnimationControllers::ShowHide(UIAnimationLook look, float showSeconds,
                                                       float hideSeconds) {
  auto c = std::make_shared<AnimatorController>();
  c->defaultState = IdleState;
  // An empty clip has no sample function, so entering Idle leaves the object's look untouched.
  c->states[IdleState] = AnimationClip{};
  c->states[EnableState] = ShowClip(look, showSeconds);
  c->states[DisableState] = HideClip(look, hideSeconds);
  const std::string enable(AnimationBase::EnableFlag), disable(AnimationBase::DisableFlag);
  c->parameters[enable] = false;
  c->parameters[disable] = false;
  // Both transitions start from any state. If both flags stayed on, each evaluation would switch
  // between Enable and Disable, so whoever sets one flag must clear the other.
  c->transitions.push_back({"", EnableState, {{enable, true}}});
  c->transitions.push_back({"", DisableState, {{disable, true}}});
  return c;
}

AnimatorControllerPtr UIAnimationControllers::LoadingBar(float showSeconds, float hideSeconds) {
  auto c = std::make_shared<AnimatorController>();
  c->defaultState = IdleState;
  c->states[IdleState] = AnimationClip{};
  c->states[EnableState] = ShowClip(UIAnimationLook::Fade, showSeconds);
  c->states[DisableState] = HideClip(UIAnimationLook::Fade, hideSeconds);
  const std::string enable(AnimationBase::EnableFlag), disable(AnimationBase::DisableFlag);
  c->parameters[enable] = false;
  c->parameters[disable] = false;
  // The hide flag wins: showing again needs the hide clip's end to clear both flags first.
  c->transitions.push_back({"", DisableState, {{disable, true}}});
  // Once both flags are cleared no transition holds, so the state stays Disable and the bar stays
  // hidden until the show flag is set again.
  c->transitions.push_back({"", EnableState, {{enable, true}, {disable, false}}});
  return c;
}

Animator* UIAnimationControllers::Attach(engine::GameObject* object,
                                         AnimatorControllerPtr controller) {
  // The group has to exist before SetController, which may enter a state and pose the object at
  // once; Pose skips the opacity when there is no group.
  if (!object->GetComponent<engine::ui::CanvasGroup>())
    object->AddComponent<engine::ui::CanvasGroup>();
  Animator* animator = object->GetComponent<Animator>();
  if (!animator) animator = object->AddComponent<Animator>();
  animator->SetController(std::move(controller));
  return animator;
}

}  // namespace common::animation
