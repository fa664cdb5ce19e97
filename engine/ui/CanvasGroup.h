#pragma once
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

// Fades, locks and lets pointers through a whole subtree.
class CanvasGroup : public UIBehaviour {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // Whether selectables (and pointer handlers) under `object` may be used: every enabled
  // group up to the first that ignores its parents must be interactable.
  static bool AllowsInteraction(const GameObject* object);
  // The alpha of all groups that apply to `object`.
  static float CombinedAlpha(const GameObject* object);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine::ui
