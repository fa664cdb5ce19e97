#pragma once
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "games/whiteboard/menu/WBMenu.h"

namespace whiteboard {

// The menu's wiring before the board is up: choices are logged and the colour and thickness
// stored. It lives on the scene root, so it starts before the board's state, whose own
// listeners later replace these.
class WBMenuManager : public engine::Behaviour {
 public:
  void SetMenu(WBMenu* menu) { _menu = menu; }

  // The steps both wirings share.
  static void LogToolButton(WBMenu::MenuButtonType type);
  static void ApplyColor(Constants::ColorType type);
  static void LogThickness(Constants::ThicknessType type);

 protected:
  void Start() override;

 private:
  engine::Ref<WBMenu> _menu;
};

}  // namespace whiteboard
