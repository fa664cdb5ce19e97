/*
 * Turns the handler calls an object receives into events that other code can subscribe to. Each
 * override passes its argument on unchanged and adds no state or filtering. Since the class
 * implements all of these interfaces, an active, interactable instance counts as a handler for
 * each of them, even when nobody listens to the matching event. The upward walks in ExecuteEvents
 * therefore stop at its object and don't reach handlers on its ancestors.
 */
#pragma once
#include "engine/Event.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

// Raises an event for each pointer event that reaches its object, for code that listens to
// an object's pointer events without a component of its own (template wiring).
class EventTrigger : public UIBehaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler,
                     public ISelectHandler,
                     public IDeselectHandler {
 public:
  // Listeners get the handler's own data by reference, so a change one of them makes is seen by
  // whoever reads that object afterwards.
  Event<PointerEventData&> pointerEnter, pointerExit, pointerDown, pointerUp, pointerClick,
      initializePotentialDrag, beginDrag, drag, endDrag, drop, scroll;
  // These carry a pointer because SetSelectedGameObject takes its data with a default of nullptr;
  // listeners must allow for null.
  Event<PointerEventData*> select, deselect;

  void OnPointerEnter(PointerEventData& e) override { pointerEnter.Invoke(e); }
  void OnPointerExit(PointerEventData& e) override { pointerExit.Invoke(e); }
  void OnPointerDown(PointerEventData& e) override { pointerDown.Invoke(e); }
  void OnPointerUp(PointerEventData& e) override { pointerUp.Invoke(e); }
  void OnPointerClick(PointerEventData& e) override { pointerClick.Invoke(e); }
  void OnInitializePotentialDrag(PointerEventData& e) override {
    initializePotentialDrag.Invoke(e);
  }
  void OnBeginDrag(PointerEventData& e) override { beginDrag.Invoke(e); }
  void OnDrag(PointerEventData& e) override { drag.Invoke(e); }
  void OnEndDrag(PointerEventData& e) override { endDrag.Invoke(e); }
  void OnDrop(PointerEventData& e) override { drop.Invoke(e); }
  void OnScroll(PointerEventData& e) override { scroll.Invoke(e); }
  void OnSelect(PointerEventData* e) override { select.Invoke(e); }
  void OnDeselect(PointerEventData* e) override { deselect.Invoke(e); }
};

}  // namespace engine::ui
