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
  // Shakes the anchored position around where it stands when the tween starts: `vibrato`
  // random kicks of up to `strength`, each turned at most `randomness` degrees from the
  // opposite of the last, dying away when fadeOut; it ends where it started.
  static Tween ShakeAnchorPos(RectTransform* target, float duration, float strength,
                              int vibrato = 10, float randomness = 90, bool fadeOut = true);
  // Moves the anchored position to endValue in `numJumps` hops of `jumpPower` height (the
  // height is added on a parabola over each hop).
  static Tween JumpAnchorPos(RectTransform* target, Vec2 endValue, float jumpPower, int numJumps,
                             float duration);
};

}  // namespace engine::ui
