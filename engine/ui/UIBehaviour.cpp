/*
 * Ties a component to its RectTransform and lists there the layout interfaces it implements.
 * OnEnable and OnDisable must stay mirror images, with _registered keeping either from running
 * twice in a row.
 */
#include "engine/ui/UIBehaviour.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform* UIBehaviour::rectTransform() const {
  // The lookup is cached and tried again as long as it yields nothing.
  if (!_rectTransform && gameObject()) _rectTransform = RectTransform::Of(gameObject());
  return _rectTransform.Get();
}

void UIBehaviour::Awake() {
  if (!rectTransform()) _rectTransform = RectTransform::Ensure(gameObject());
}

void UIBehaviour::OnEnable() {
  RectTransform* rt = rectTransform();
  if (!rt || _registered) return;
  auto& parts = rt->parts();
  if (auto* e = dynamic_cast<ILayoutElement*>(this)) parts.layoutElements.push_back(e);
  if (auto* c = dynamic_cast<ILayoutController*>(this)) {
    parts.layoutControllers.push_back(c);
    // Counted inside the controller branch, so a group that is no ILayoutController is not
    // counted.
    if (dynamic_cast<ILayoutGroup*>(this)) ++parts.layoutGroups;
  }
  if (auto* i = dynamic_cast<ILayoutIgnorer*>(this)) parts.ignorer = i;
  _registered = true;
}

void UIBehaviour::OnDisable() {
  RectTransform* rt = rectTransform();
  if (!rt || !_registered) return;
  auto& parts = rt->parts();
  if (auto* e = dynamic_cast<ILayoutElement*>(this)) std::erase(parts.layoutElements, e);
  if (auto* c = dynamic_cast<ILayoutController*>(this)) {
    std::erase(parts.layoutControllers, c);
    if (dynamic_cast<ILayoutGroup*>(this)) --parts.layoutGroups;
  }
  // A later ignorer may have taken the slot, so it is cleared only if it still holds this one.
  if (auto* i = dynamic_cast<ILayoutIgnorer*>(this); i && parts.ignorer == i)
    parts.ignorer = nullptr;
  _registered = false;
}

}  // namespace engine::ui
