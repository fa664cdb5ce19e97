#include "engine/ui/UITween.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

Tween UITween::AnchorPos(RectTransform* rt, Vec2 end, float duration) {
  return Tween::To(
      Ref<Object>(rt), [rt] { return rt->anchoredPosition(); },
      [rt](Vec2 v) { rt->SetAnchoredPosition(v); }, end, duration);
}

Tween UITween::AnchorPosX(RectTransform* rt, float end, float duration) {
  return Tween::To(
      Ref<Object>(rt), [rt] { return rt->anchoredPosition().x; },
      [rt](float x) {
        rt->SetAnchoredPosition({x, rt->anchoredPosition().y});
      },
      end, duration);
}

Tween UITween::AnchorPosY(RectTransform* rt, float end, float duration) {
  return Tween::To(
      Ref<Object>(rt), [rt] { return rt->anchoredPosition().y; },
      [rt](float y) {
        rt->SetAnchoredPosition({rt->anchoredPosition().x, y});
      },
      end, duration);
}

Tween UITween::SizeDelta(RectTransform* rt, Vec2 end, float duration) {
  return Tween::To(
      Ref<Object>(rt), [rt] { return rt->sizeDelta(); }, [rt](Vec2 v) { rt->SetSizeDelta(v); }, end,
      duration);
}

Tween UITween::Fade(Graphic* g, float end, float duration) {
  return Tween::To(
      Ref<Object>(g), [g] { return g->color().a; },
      [g](float a) { g->SetColor(g->color().WithAlpha(a)); }, end, duration);
}

Tween UITween::Fade(CanvasGroup* group, float end, float duration) {
  return Tween::To(
      Ref<Object>(group), [group] { return group->alpha; }, [group](float a) { group->alpha = a; },
      end, duration);
}

Tween UITween::ColorTo(Graphic* g, Color end, float duration) {
  return Tween::To(
      Ref<Object>(g), [g] { return g->color(); }, [g](Color c) { g->SetColor(c); }, end, duration);
}

}  // namespace engine::ui
