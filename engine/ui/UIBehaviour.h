#pragma once
#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace engine::ui {

class RectTransform;

// Base of the UI components: finds (or adds) the object's RectTransform when it wakes and, while
// enabled, registers the layout roles it implements so that the canvas walk finds them without
// searching. Add the RectTransform before other UI components (RectTransform::Ensure) when
// building outside a build scope, so that none is added twice.
class UIBehaviour : public Behaviour {
 public:
  RectTransform* rectTransform() const;
  // Enabled and on an object that is active in the hierarchy.
  bool IsActive() const { return IsActiveAndEnabled(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  mutable Ref<RectTransform> _rectTransform;
  bool _registered = false;
};

}  // namespace engine::ui
