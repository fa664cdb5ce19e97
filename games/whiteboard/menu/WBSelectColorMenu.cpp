/*
 * Reports a choice in a sub-menu to its listener and then closes the menu; the close listener runs
 * when the fade-out has finished.
 */
#include "games/whiteboard/menu/WBSelectColorMenu.h"

#include "engine/Object.h"
#include "games/whiteboard/menu/WBColorButton.h"

namespace whiteboard {

namespace {
template <class Menu>
void CloseThen(Menu* menu) {
  // The fade outlives this call, so the menu is tested when it ends, and the listener set at that
  // moment is the one called.
  engine::Ref<Menu> self(menu);
  menu->Hide([self] {
    if (self && self->OnClickCloseListener) self->OnClickCloseListener();
  });
}
}  // namespace

void WBSelectColorMenu::OnClickColorButton(const WBColorButton& button) {
  if (OnClickColorButtonListener) OnClickColorButtonListener(button.colorType);
  OnClickClose();
}

void WBSelectColorMenu::OnClickClose() { CloseThen(this); }

void WBSelectThicknessMenu::OnClickThicknessButton(Constants::ThicknessType type) {
  if (OnClickThicknessButtonListener) OnClickThicknessButtonListener(type);
  OnClickClose();
}

void WBSelectThicknessMenu::OnClickEraserButton() {
  if (OnClickEraserButtonListener) OnClickEraserButtonListener();
  OnClickClose();
}

void WBSelectThicknessMenu::OnClickClose() { CloseThen(this); }

}  // namespace whiteboard
