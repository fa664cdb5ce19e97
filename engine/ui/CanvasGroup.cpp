/*
 * Resolves canvas groups for an object by climbing its parents, through the group slot that
 * enabling fills and disabling clears. Disabled groups thus have no effect.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
  for (const GameObject* o = object; o; o = o->Parent()) {
    RectTransform* rt = RectTransform::Of(o);
    CanvasGroup* g = rt ? rt->parts().group : nullptr;
    if (!g) continue;
    // Tested before ignoreParentGroups, so a locked group locks its subtree even when it ignores
    // its parents.
    if (!g->interactable) return false;
    if (g->ignoreParentGroups) return true;
  }
  return true;
}

float CanvasGroup::CombinedAlpha(const GameObject* object) {
  float a = 1;
  for (const GameObject* o = object; o; o = o->Parent()) {
    RectTransform* rt = RectTransform::Of(o);
    CanvasGroup* g = rt ? rt->parts().group : nullptr;
    if (!g) continue;
    // Alphas of 0.5 and 0.4 give 0.2; the stopping group's own alpha still counts.
    a *= g->alpha;
    if (g->ignoreParentGroups) break;
  }
  return a;
}

void CanvasGroup::OnEnable() {
  UIBehaviour::OnEnable();
  if (RectTransform* rt = rectTransform()) rt->parts().group = this;
}

void CanvasGroup::OnDisable() {
  if (RectTransform* rt = rectTransform(); rt && rt->parts().group == this)
    rt->parts().group = nullptr;
  UIBehaviour::OnDisable();
}

}  // namespace engine::ui
