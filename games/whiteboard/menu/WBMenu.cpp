/*
 * Connects the tool strip and the two sub-menus at start. A sub-menu key fades the strip out and
 * then the sub-menu in, and closing the sub-menu brings the strip back. Choices first update the
 * strip's own button and then go to the hub's listeners, which are looked up at each click and so
 * can be replaced after Start.
 */
#include "games/whiteboard/menu/WBMenu.h"

#include "engine/Log.h"
#include "games/whiteboard/menu/WBSelectColorMenu.h"

namespace whiteboard {

void WBMenu::Start() {
  engine::Ref<WBMenu> self(this);
  if (toolMenu)
    toolMenu->OnClickMenuButtonListener = [self](MenuButtonType type) {
      if (!self) return;
      engine::Log::Info("OnClickMenuButtonListener");
      // Undo, Eraser, Delete and Save leave this null: the strip stays up and only the listener
      // hears of them.
      WBSelectMenuBase* next = nullptr;
      if (type == MenuButtonType::Thickness) next = self->thicknessMenu.Get();
      if (type == MenuButtonType::Color) next = self->colorMenu.Get();
      if (next && self->toolMenu) {
        // The sub-menu appears only once the strip has faded out, so it is held by a Ref and
        // tested again then.
        engine::Ref<WBSelectMenuBase> shown(next);
        self->toolMenu->Hide([shown] {
          if (shown) shown->Show();
        });
      }
      if (self->ToolMenuButtonListener) self->ToolMenuButtonListener(type);
    };
  auto showTools = [self] {
    if (self && self->toolMenu) self->toolMenu->Show();
  };
  if (colorMenu) {
    colorMenu->OnClickColorButtonListener = [self](Constants::ColorType type) {
      if (!self) return;
      if (self->toolMenu) self->toolMenu->SetColorButton(type);
      if (self->ChangeColorListener) self->ChangeColorListener(type);
    };
    colorMenu->OnClickCloseListener = showTools;
  }
  if (thicknessMenu) {
    thicknessMenu->OnClickThicknessButtonListener = [self](Constants::ThicknessType type) {
      if (!self) return;
      if (self->toolMenu) self->toolMenu->SetThicknessButton(type);
      if (self->ChangeThicknessListener) self->ChangeThicknessListener(type);
    };
    thicknessMenu->OnClickEraserButtonListener = [self] {
      if (!self) return;
      if (self->toolMenu) self->toolMenu->SetEraserButton();
      if (self->EraserButtonListener) self->EraserButtonListener();
    };
    thicknessMenu->OnClickCloseListener = showTools;
  }
}

void WBMenu::ToolMenuButtonSetInteractable(MenuButtonType type, bool flag) {
  if (toolMenu) toolMenu->MenuButtonSetInteractable(type, flag);
}

}  // namespace whiteboard
