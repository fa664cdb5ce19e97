#pragma once
#include <functional>

#include "games/whiteboard/menu/WBSelectMenuBase.h"
#include "server/whiteboard/Constants.h"

namespace whiteboard {

class WBColorButton;

// The colour sub-menu: a choice closes it.
class WBSelectColorMenu : public WBSelectMenuBase {
 public:
  std::function<void(Constants::ColorType)> OnClickColorButtonListener;
  std::function<void()> OnClickCloseListener;

  void OnClickColorButton(const WBColorButton& button);
  void OnClickClose();
};

// The thickness sub-menu with the eraser: a choice closes it.
class WBSelectThicknessMenu : public WBSelectMenuBase {
 public:
  std::function<void(Constants::ThicknessType)> OnClickThicknessButtonListener;
  std::function<void()> OnClickEraserButtonListener;
  std::function<void()> OnClickCloseListener;

  void OnClickThicknessButton(Constants::ThicknessType type);
  void OnClickEraserButton();
  void OnClickClose();
};

}  // namespace whiteboard
