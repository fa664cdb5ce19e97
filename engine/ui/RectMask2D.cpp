/*
 * Registers an enabled rectangle mask in its rectangle's parts, and on disable clears the entry
 * only if it still points here.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

void RectMask2D::OnEnable() {
  UIBehaviour::OnEnable();
  if (RectTransform* rt = rectTransform()) rt->parts().rectMask = this;
}

void RectMask2D::OnDisable() {
  if (RectTransform* rt = rectTransform(); rt && rt->parts().rectMask == this)
    rt->parts().rectMask = nullptr;
  UIBehaviour::OnDisable();
}

}  // namespace engine::ui
