#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"

namespace engine::ui {

// Delivers an event to the handler components of an object. Components that are disabled,
// inactive, being destroyed, or under a canvas group that is not interactable do not take it.
class ExecuteEvents {
 public:
  template <class H>
  static std::vector<Ref<Behaviour>> Handlers(GameObject* target) {
    std::vector<Ref<Behaviour>> out;
    if (!target || !target->ActiveInHierarchy() || target->IsDestroying()) return out;
    for (const auto& c : target->Components())
      if (dynamic_cast<H*>(c.get()) && c->IsActiveAndEnabled() && !c->IsDestroying())
        out.emplace_back(c.get());
    if (!out.empty() && !CanvasGroup::AllowsInteraction(target)) out.clear();
    return out;
  }

  // Calls `call(handler)` on each handler of the target; true when there was one.
  template <class H, class F>
  static bool Execute(GameObject* target, F&& call) {
    auto handlers = Handlers<H>(target);
    for (auto& ref : handlers)
      if (Behaviour* b = ref.Get(); b && b->IsActiveAndEnabled()) call(*dynamic_cast<H*>(b));
    return !handlers.empty();
  }

  // The first object from `root` upwards that handles the event, after handling it there.
  template <class H, class F>
  static GameObject* ExecuteHierarchy(GameObject* root, F&& call) {
    for (GameObject* o = root; o; o = o->Parent())
      if (Execute<H>(o, call)) return o;
    return nullptr;
  }

  // The first object from `root` upwards that would handle the event.
  template <class H>
  static GameObject* GetEventHandler(GameObject* root) {
    for (GameObject* o = root; o; o = o->Parent())
      if (CanHandleEvent<H>(o)) return o;
    return nullptr;
  }

  template <class H>
  static bool CanHandleEvent(GameObject* target) {
    return !Handlers<H>(target).empty();
  }
};

}  // namespace engine::ui
