#pragma once
#include "engine/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "frame/scenes/SingletonMonoBehaviour.h"

namespace common {

// Base of a game's UI facade: all input of its screen passes through the canvas group on the
// controller's own object, shut until a subclass opens it.
template <class T>
class UIControllerBase : public SingletonMonoBehaviour<T> {
 public:
  virtual void Init() {
    _canvasGroup = this->template GetComponent<engine::ui::CanvasGroup>();
    if (_canvasGroup) _canvasGroup->interactable = false;
  }

  // Before Init there is no canvas group: input reads as shut and a change is ignored.
  bool Interactable() const { return _canvasGroup && _canvasGroup->interactable; }
  void SetInteractable(bool interactable) {
    if (_canvasGroup) _canvasGroup->interactable = interactable;
  }

 protected:
  engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
};

}  // namespace common
