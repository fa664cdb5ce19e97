/*
 * Keeps the colour, the tint fade and the cached mesh of a drawable element. A new colour only
 * marks the mesh dirty, and the rebuild waits until Mesh() is next called. The tint is worked out
 * from the clock each time it is read, so a fade needs no update per frame.
 */
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Graphic::SetColor(Color c) {
  if (c == _color) return;
  _color = c;
  SetVerticesDirty();
}

Canvas* Graphic::canvas() const {
  for (const GameObject* o = gameObject(); o; o = o->Parent())
    if (RectTransform* rt = RectTransform::Of(o); rt && rt->parts().canvas)
      return rt->parts().canvas;
  return nullptr;
}

double Graphic::Now(bool unscaled) const {
  if (!gameObject()) return 0;
  const TimeState& t = gameObject()->world().time();
  return unscaled ? t.unscaledTime : t.time;
}

// Half a second into a two-second fade k is 0.25, a quarter of the way to the target. The early
// return also keeps a zero duration out of the division.
Color Graphic::rendererColor() const {
  if (_fadeDuration <= 0) return _rendererTo;
  float k = static_cast<float>((Now(_fadeUnscaled) - _fadeStart) / _fadeDuration);
  if (k >= 1) return _rendererTo;
  return Lerp(_rendererFrom, _rendererTo, Clamp01(k));
}

void Graphic::SetRendererColor(Color c) {
  _rendererFrom = _rendererTo = c;
  _fadeDuration = 0;
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
  // Starting from the tint as it stands lets a new fade take over a running one without a jump.
  Color now = rendererColor();
  if (!useAlpha) target.a = now.a;
  if (duration <= 0) {
    SetRendererColor(target);
    return;
  }
  _rendererFrom = now;
  _rendererTo = target;
  _fadeUnscaled = ignoreTimeScale;
  _fadeStart = Now(ignoreTimeScale);
  _fadeDuration = duration;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  Color target = rendererColor();
  target.a = alpha;
  CrossFadeColor(target, duration, ignoreTimeScale, true);
}

const VertexHelper& Graphic::Mesh() {
  RectTransform* rt = rectTransform();
  Rect r = rt ? rt->rect() : Rect{};
  if (MeshOutdated() || _verticesDirty || r != _meshRect) {
    _meshRect = r;
    // Cleared before the rebuild, so a SetVerticesDirty made during OnPopulateMesh still counts
    // for the next call.
    _verticesDirty = false;
    _mesh.Clear();
    OnPopulateMesh(_mesh);
  }
  return _mesh;
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  vh.AddRect(rt->rect(), Rect{0, 0, 1, 1}, _color);
}

void Graphic::OnEnable() {
  UIBehaviour::OnEnable();
  if (RectTransform* rt = rectTransform()) rt->parts().graphic = this;
  SetAllDirty();
}

void Graphic::OnDisable() {
  // The slot is cleared only if it still points here, so another graphic registered since then
  // stays in place.
  if (RectTransform* rt = rectTransform(); rt && rt->parts().graphic == this)
    rt->parts().graphic = nullptr;
  UIBehaviour::OnDisable();
}

}  // namespace engine::ui
