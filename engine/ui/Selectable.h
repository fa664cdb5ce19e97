#pragma once
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class Graphic;

// Base of the widgets: interactable (its own flag and every canvas group above), a pressed
// state while the pointer is held on it, and a colour tint of its target graphic per state.
class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class Transition { None, ColorTint };
  enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
  struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
  };

  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  // The graphic tinted by the state; the graphic on the same object when left empty.
  Ref<Graphic> targetGraphic;

  bool interactable() const { return _interactable; }
  void SetInteractable(bool v);
  // The own flag and every canvas group up to the first that ignores its parents.
  bool IsInteractable() const;
  bool IsPressed() const {
    return IsActive() && IsInteractable() && _pointerDown && _pointerInside;
  }
  SelectionState currentSelectionState() const;
  void Select();

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnSelect(PointerEventData* eventData) override;
  void OnDeselect(PointerEventData* eventData) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Canvas groups do not announce changes: the state is checked once per frame.
  void LateUpdate() override;
  virtual void DoStateTransition(SelectionState state, bool instant);
  void EvaluateAndTransition(bool instant);

 private:
  bool _interactable = true;
  bool _pointerDown = false;
  bool _pointerInside = false;
  bool _hasSelection = false;
  SelectionState _lastState = SelectionState::Normal;
  bool _transitioned = false;
};

}  // namespace engine::ui
