#pragma once
#include <functional>
#include <map>

#include "engine/Math.h"
#include "engine/Object.h"
#include "games/whiteboard/menu/WBSelectMenuBase.h"
#include "server/whiteboard/Constants.h"

namespace engine::ui {
class Button;
class RectTransform;
}  // namespace engine::ui

namespace whiteboard {

class WBColorButton;
class WBThicknessButton;

// The fold-out tool strip: an arrow opens and closes it; its buttons act only while open.
class WBSelectToolMenu : public WBSelectMenuBase {
 public:
  static constexpr float EaseTime = 0.2f;
  enum class MenuState { Close = 0, Open = 1, Animation = 2, Hide = 3 };
  enum class MenuButtonType {
    Color = 0,
    Thickness = 1,
    Undo = 2,
    Eraser = 3,
    Delete = 4,
    Save = 5
  };
  static const char* Name(MenuButtonType type);

  std::function<void(MenuButtonType)> OnClickMenuButtonListener;

  // The parts, set by the builder.
  engine::Ref<engine::ui::RectTransform> basePanel;
  engine::Ref<engine::ui::RectTransform> buttonStrip;
  engine::Ref<engine::ui::RectTransform> arrow;
  engine::Ref<WBColorButton> colorButton;
  engine::Ref<WBThicknessButton> thicknessButton;
  std::map<MenuButtonType, engine::Ref<engine::ui::Button>> buttons;

  // Takes the parts' sizes as the closed layout once they are set (the builder calls it).
  void CaptureDefaults();
  void OnClickArrow();
  void Open();
  void Close();
  void OnClickButton(MenuButtonType type);
  void SetColorButton(Constants::ColorType type);
  void SetThicknessButton(Constants::ThicknessType type);
  void SetEraserButton();
  void MenuButtonSetInteractable(MenuButtonType type, bool flag);

  MenuState State() const { return _state; }
  bool IsOpenMenu() const { return _state == MenuState::Open; }
  bool IsCloseMenu() const { return _state == MenuState::Close; }
  bool IsArrowButtonEnabled() const {
    return _state == MenuState::Close || _state == MenuState::Open;
  }

 protected:
  void Start() override;

 private:
  MenuState _state = MenuState::Close;
  engine::Vec2 _baseDefaultSize;
  engine::Vec2 _stripDefaultSize;
  float _arrowAngle = 0;
  bool _captured = false;
};

}  // namespace whiteboard
