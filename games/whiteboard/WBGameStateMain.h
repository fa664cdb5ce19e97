/*
 * Declares the state that ties the menu's buttons to the drawing; the handlers are public, so they
 * can be called without a menu.
 */
#pragma once
#include "engine/Event.h"
#include "engine/Object.h"
#include "frame/states/StateBase.h"
#include "games/whiteboard/menu/WBMenu.h"

namespace whiteboard {

// The board itself: the pen draws, and the tool menu's buttons act.
class WBGameStateMain : public StateBase {
 public:
  static constexpr const char* DebugTag = "whiteboard";

  void SetMenu(WBMenu* menu) { _menu = menu; }
  WBMenu* Menu() const { return _menu.Get(); }

  void OnToolButton(WBMenu::MenuButtonType type);
  void OnColor(Constants::ColorType type);
  void OnThickness(Constants::ThicknessType type);
  void OnEraser();
  void Save();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void RefreshButtons();

  engine::Ref<WBMenu> _menu;
  engine::Connection _eventConnection;
  // True only while this state's debug buttons are in the menu, so OnDisable removes nothing it
  // did not add.
  bool _debugItems = false;
};

}  // namespace whiteboard
