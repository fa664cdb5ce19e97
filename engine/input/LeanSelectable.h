#pragma once
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

// A touch that picks its UI object up: the press selects it, the finger then moves it within
// its parent, and lifting the finger raises select-up. A disabled component ignores presses.
class LeanSelectable : public Behaviour,
                       public ui::IPointerDownHandler,
                       public ui::IDragHandler,
                       public ui::IPointerUpHandler {
 public:
  bool DragMoves = true;

  Event<>& OnSelect() { return _onSelect; }
  Event<>& OnSelectUp() { return _onSelectUp; }
  bool IsSelected() const { return _selected; }

  void OnPointerDown(ui::PointerEventData& eventData) override;
  void OnDrag(ui::PointerEventData& eventData) override;
  void OnPointerUp(ui::PointerEventData& eventData) override;

 protected:
  // A selection ends with the component, so a select never goes without its select-up.
  void OnDisable() override;

 private:
  bool LocalPoint(const ui::PointerEventData& eventData, Vec2& out) const;

  Event<> _onSelect, _onSelectUp;
  bool _selected = false;
  int _pointerId = 0;
  Vec2 _pressLocal, _startAnchored;
};

}  // namespace engine
