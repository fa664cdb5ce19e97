#pragma once
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "games/whiteboard/menu/WBSelectToolMenu.h"

namespace whiteboard {

class WBSelectColorMenu;
class WBSelectThicknessMenu;

// The hub of the three menus: the tool strip hands over to a sub-menu and back, keeps its two
// buttons showing the choice, and passes every choice on to one listener each.
class WBMenu : public engine::Behaviour {
 public:
  using MenuButtonType = WBSelectToolMenu::MenuButtonType;

  std::function<void(MenuButtonType)> ToolMenuButtonListener;
  std::function<void(Constants::ColorType)> ChangeColorListener;
  std::function<void(Constants::ThicknessType)> ChangeThicknessListener;
  std::function<void()> EraserButtonListener;

  engine::Ref<WBSelectToolMenu> toolMenu;
  engine::Ref<WBSelectColorMenu> colorMenu;
  engine::Ref<WBSelectThicknessMenu> thicknessMenu;

  void ToolMenuButtonSetInteractable(MenuButtonType type, bool flag);

 protected:
  void Start() override;
};

}  // namespace whiteboard
