#pragma once
#include "engine/Math.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/VertexHelper.h"

namespace engine::render {
class Texture;
}

namespace engine::ui {

class Canvas;

// Something drawn on a canvas: a mesh in the rectangle's local space, a colour, and whether it
// catches pointers. The mesh is rebuilt only when marked dirty or when the rectangle changed.
class Graphic : public UIBehaviour {
 public:
  Color color() const { return _color; }
  virtual void SetColor(Color c);
  bool raycastTarget = true;

  // The nearest enabled canvas above (or on) this object.
  Canvas* canvas() const;

  // The renderer's tint, multiplied into the colour when drawn (selectable transitions and
  // toggle marks use it so that the designed colour stays untouched). Fades follow the clock.
  void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  Color rendererColor() const;
  void SetRendererColor(Color c);

  virtual const render::Texture* mainTexture() const { return nullptr; }
  void SetVerticesDirty() { _verticesDirty = true; }
  virtual void SetLayoutDirty() {}
  void SetAllDirty() {
    SetVerticesDirty();
    SetLayoutDirty();
  }
  // A further hit test at a point in local space (alpha thresholds); the rectangle test is done.
  virtual bool IsRaycastLocationValid(Vec2 localPoint) const { return true; }

  // The mesh in local space, rebuilt first when needed.
  const VertexHelper& Mesh();

 protected:
  // Default: the rectangle in the colour.
  virtual void OnPopulateMesh(VertexHelper& vh);
  // Asked before the mesh is used: true when it must be built again though nothing marked it
  // dirty (text whose glyph pictures were packed anew).
  virtual bool MeshOutdated() { return false; }
  void OnEnable() override;
  void OnDisable() override;
  Color _color = Color::White();

 private:
  double Now(bool unscaled) const;
  VertexHelper _mesh;
  bool _verticesDirty = true;
  Rect _meshRect;
  Color _rendererFrom = Color::White(), _rendererTo = Color::White();
  double _fadeStart = 0, _fadeDuration = 0;
  bool _fadeUnscaled = true;
};

}  // namespace engine::ui
