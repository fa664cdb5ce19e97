#pragma once
#include "engine/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// Raises onClick when pressed and released on it while interactable.
class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;
  void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine::ui
