#pragma once
#include "engine/Math.h"
#include "engine/Tween.h"

namespace engine::ui {

class CanvasGroup;
class Graphic;
class RectTransform;

// Tween shortcuts for the UI, on top of Tween::To. Each tween's target is the component it
// changes, so Tween::KillTweensOf(component) stops it, and it stops by itself when the
// component is destroyed.
class UITween {
 public:
  static Tween AnchorPos(RectTransform* target, Vec2 endValue, float duration);
  static Tween AnchorPosX(RectTransform* target, float endValue, float duration);
  static Tween AnchorPosY(RectTransform* target, float endValue, float duration);
  static Tween SizeDelta(RectTransform* target, Vec2 endValue, float duration);
  // The colour's alpha.
  static Tween Fade(Graphic* target, float endValue, float duration);
  static Tween Fade(CanvasGroup* target, float endValue, float duration);
  static Tween ColorTo(Graphic* target, Color endValue, float duration);
};

}  // namespace engine::ui
