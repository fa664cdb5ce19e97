/*
 * Registers an enabled mask in its rectangle's parts, and on disable clears the entry only if it
 * still points here.
 */
#include "engine/ui/Mask.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Mask::OnEnable() {
  UIBehaviour::OnEnable();
  if (RectTransform* rt = rectTransform()) rt->parts().mask = this;
}

void Mask::OnDisable() {
  if (RectTransform* rt = rectTransform(); rt && rt->parts().mask == this)
    rt->parts().mask = nullptr;
  UIBehaviour::OnDisable();
}

}  // namespace engine::ui
