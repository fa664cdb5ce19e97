/*
 * Folds the tool strip in and out by tweening two parts together: the base panel changes height
 * while the button strip slides over the screen's bottom edge. The state is Animation during the
 * slide, which blocks both the arrow and the keys until the strip's tween completes. Hide and Show
 * of the base class leave this state alone, so a strip that gave way to a sub-menu comes back
 * still open.
 */
#include "games/whiteboard/menu/WBSelectToolMenu.h"

#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITween.h"
#include "games/whiteboard/menu/WBColorButton.h"
#include "games/whiteboard/menu/WBThicknessButton.h"

namespace whiteboard {

using engine::ui::UITween;

const char* WBSelectToolMenu::Name(MenuButtonType type) {
  switch (type) {
    case MenuButtonType::Color:
      return "Color";
    case MenuButtonType::Thickness:
      return "Thickness";
    case MenuButtonType::Undo:
      return "Undo";
    case MenuButtonType::Eraser:
      return "Eraser";
    case MenuButtonType::Delete:
      return "Delete";
    case MenuButtonType::Save:
      return "Save";
  }
  return "Unknown";
}

void WBSelectToolMenu::Start() { CaptureDefaults(); }

void WBSelectToolMenu::CaptureDefaults() {
  // Captures only once, and only when both parts are set. A second capture after opening would
  // take the grown panel for the folded one.
  if (_captured || !basePanel || !buttonStrip) return;
  _captured = true;
  _baseDefaultSize = basePanel->sizeDelta();
  _stripDefaultSize = buttonStrip->sizeDelta();
  // Closed: the strip waits below the screen's edge, the panel shows only the arrow.
  buttonStrip->SetAnchoredPosition({0, -_stripDefaultSize.y});
}

void WBSelectToolMenu::OnClickArrow() {
  if (!IsArrowButtonEnabled()) return;
  // The angle accumulates, 180 for the first opening and 360 for the closing after it, so the
  // glyph is upright again whenever the strip is folded.
  _arrowAngle += 180;
  if (arrow) engine::Tween::LocalRotate(arrow->gameObject(), {0, 0, _arrowAngle}, EaseTime);
  if (IsCloseMenu())
    Open();
  else
    Close();
}

void WBSelectToolMenu::Open() {
  // Makes sure that the sizes used below are known, even if neither the builder nor Start has
  // captured them yet.
  CaptureDefaults();
  _state = MenuState::Animation;
  engine::Ref<WBSelectToolMenu> self(this);
  if (basePanel)
    UITween::SizeDelta(basePanel.Get(),
                       {_baseDefaultSize.x, _baseDefaultSize.y + _stripDefaultSize.y}, EaseTime)
        .SetEase(engine::Ease::OutQuad);
  if (!buttonStrip) {
    // Without a strip no tween would report the end, so the state is settled at once; otherwise
    // the arrow would stay blocked.
    _state = MenuState::Open;
    return;
  }
  UITween::AnchorPosY(buttonStrip.Get(), 0, EaseTime)
      .SetEase(engine::Ease::OutQuad)
      .OnComplete([self] {
        if (self) self->_state = MenuState::Open;
      });
}

void WBSelectToolMenu::Close() {
  engine::Log::Info("Close");
  CaptureDefaults();
  _state = MenuState::Animation;
  engine::Ref<WBSelectToolMenu> self(this);
  if (basePanel)
    UITween::SizeDelta(basePanel.Get(), _baseDefaultSize, EaseTime).SetEase(engine::Ease::OutQuad);
  if (!buttonStrip) {
    _state = MenuState::Close;
    return;
  }
  // Back to one full strip height below the edge, -256 with the builder's sizes, the same place
  // CaptureDefaults chose.
  UITween::AnchorPosY(buttonStrip.Get(), -_stripDefaultSize.y, EaseTime)
      .SetEase(engine::Ease::OutQuad)
      .OnComplete([self] {
        if (self) self->_state = MenuState::Close;
      });
}

void WBSelectToolMenu::OnClickButton(MenuButtonType type) {
  if (!IsOpenMenu()) return;
  if (OnClickMenuButtonListener) OnClickMenuButtonListener(type);
}

void WBSelectToolMenu::SetColorButton(Constants::ColorType type) {
  if (colorButton) colorButton->SetColor(type);
}

void WBSelectToolMenu::SetThicknessButton(Constants::ThicknessType type) {
  if (thicknessButton) thicknessButton->SetThickness(type);
}

void WBSelectToolMenu::SetEraserButton() {
  if (thicknessButton) thicknessButton->SetEraser();
}

void WBSelectToolMenu::MenuButtonSetInteractable(MenuButtonType type, bool flag) {
  // Only these two keys can be switched; a request for another type is ignored and its key stays
  // as it was.
  if (type != MenuButtonType::Delete && type != MenuButtonType::Undo) return;
  auto it = buttons.find(type);
  if (it != buttons.end() && it->second) it->second->SetInteractable(flag);
}

}  // namespace whiteboard
