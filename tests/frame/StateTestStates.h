/*
 * Provides states that record how a state manager drives them. Each TraceState writes its hooks to
 * a trace it can share with other states, so one list shows how the hooks of a leaving and an
 * entering state interleave, and in which frame. The animation hooks note themselves and then pass
 * on to StateBase, which keeps the real timing. AddTraceState builds such a state switched off,
 * ready for a transition to turn it on.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "frame/scenes/FadeManager.h"
#include "frame/states/StateBase.h"
#include "frame/tween/UITweenAnimation.h"

// A state that writes each of its hooks to a shared trace as "<frame> <name>.<hook>".
class TraceState : public StateBase {
 public:
  std::vector<std::string>* trace = nullptr;
  // Label "A" in frame 12 gives lines such as "12 A.enter". Without a trace, nothing is written.
  std::string label;
  // Holds PreFadeIn's callback instead of calling it when set.
  bool holdPreFadeIn = false;
  std::function<void()> heldPreFadeIn;
  int suspends = 0, resumes = 0;

  void Note(const std::string& hook) {
    if (trace)
      trace->push_back(std::to_string(world().time().frameCount) + " " + label + "." + hook);
  }
  // False as well when there is no FadeManager, so these states also work in a world without one.
  static bool OverlayOn() {
    FadeManager* fade = FadeManager::Instance();
    return fade && fade->IsOverlayOn();
  }

  void PlayStartAnimation(std::function<void()> onComplete) override {
    // Noted before passing on, since the base may call onComplete and cause further notes; this
    // way the start stays ahead of them.
    Note(OverlayOn() ? "enter(overlay)" : "enter");
    StateBase::PlayStartAnimation(std::move(onComplete));
  }
  void PlayEndAnimation(std::function<void()> onComplete) override {
    Note("leave");
    StateBase::PlayEndAnimation(std::move(onComplete));
  }
  void SetParams(const std::vector<std::any>& args) override {
    // Records whether the object was already on when the parameters came: two arguments before
    // activation read "params(2,off)".
    Note("params(" + std::to_string(args.size()) + (gameObject()->ActiveSelf() ? ",on)" : ",off)"));
  }
  void OnStartAnimationComplete() override { Note("entered"); }
  void OnEndAnimationComplete() override { Note("left"); }
  void PreFadeIn(std::function<void()> callback) override {
    Note(OverlayOn() ? "preFadeIn(overlay)" : "preFadeIn");
    // Held back, the callback lets a test keep the transition waiting and release it later by
    // calling heldPreFadeIn.
    if (holdPreFadeIn)
      heldPreFadeIn = std::move(callback);
    else
      StateBase::PreFadeIn(std::move(callback));
  }
  // Suspending and resuming are counted and leave no line in the trace.
  void OnSuspend() override { ++suspends; }
  void OnResume() override { ++resumes; }

 protected:
  void OnEnable() override { Note("enable"); }
  void OnDisable() override { Note("disable"); }
};

// The number only makes the types distinct, so that states with the same behaviour can be told
// apart by type.
template <int N>
class StateN : public TraceState {};
using StateA = StateN<1>;
using StateB = StateN<2>;
using StateC = StateN<3>;
using StateMissing = StateN<99>;

// A state object under `root`, switched off, with one UI root when `withUI` carrying an enter
// fade-in and a leave fade-out of `seconds` each.
template <class T>
T* AddTraceState(engine::GameObject* root, const std::string& label,
                 std::vector<std::string>* trace, bool withUI, float seconds = 0.25f) {
  engine::World::BuildScope build(engine::World::Current());
  auto* object = engine::GameObject::Create(label, root);
  // Switched off before the component is added, so "enable" is first noted when a transition turns
  // the object on, by which time trace and label are set.
  object->SetActive(false);
  auto* state = object->AddComponent<T>();
  state->trace = trace;
  state->label = label;
  if (withUI) {
    auto* ui = engine::GameObject::Create(label + "UI", object);
    engine::ui::RectTransform::Ensure(ui);
    ui->AddComponent<engine::ui::CanvasGroup>();
    auto* enter = ui->AddComponent<UITweenAnimation>();
    enter->SetMovePositions({0, -100, 0}, {0, 0, 0}, seconds, true);
    enter->SetFade(true, false);
    auto* leave = ui->AddComponent<UITweenAnimation>();
    // Start and end position are the same, so leaving shows as a fade without movement.
    leave->SetMovePositions({}, {}, seconds);
    leave->SetFade(false, true);
    state->SetUIRoots({ui});
  }
  return state;
}
