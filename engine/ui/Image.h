#pragma once
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

namespace engine::ui {

// A sprite (or, without one, a solid colour) drawn simple, nine-sliced, tiled or filled.
class Image : public Graphic, public ILayoutElement {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
  // fillOrigin values per fill method.
  enum class OriginHorizontal { Left, Right };
  enum class OriginVertical { Bottom, Top };
  enum class Origin90 { BottomLeft, TopLeft, TopRight, BottomRight };
  enum class Origin180 { Bottom, Left, Top, Right };
  enum class Origin360 { Bottom, Right, Top, Left };

  const render::SpritePtr& sprite() const { return _sprite; }
  void SetSprite(render::SpritePtr sprite);
  Type type() const { return _type; }
  void SetType(Type t);
  bool preserveAspect() const { return _preserveAspect; }
  void SetPreserveAspect(bool v);
  bool fillCenter() const { return _fillCenter; }
  void SetFillCenter(bool v);
  FillMethod fillMethod() const { return _fillMethod; }
  void SetFillMethod(FillMethod m);
  float fillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount);  // clamped to 0..1
  bool fillClockwise() const { return _fillClockwise; }
  void SetFillClockwise(bool v);
  int fillOrigin() const { return _fillOrigin; }
  void SetFillOrigin(int origin);
  float pixelsPerUnitMultiplier() const { return _pixelsPerUnitMultiplier; }
  void SetPixelsPerUnitMultiplier(float v);
  // Pointers pass through where the sprite's alpha is below this (0: the whole rectangle hits).
  float alphaHitTestMinimumThreshold = 0;

  bool hasBorder() const { return _sprite && _sprite->HasBorder(); }
  // Sprite pixels per canvas unit.
  float pixelsPerUnit() const;
  // Sizes the rectangle to the sprite's pixel size (anchors collapsed to anchorMin).
  void SetNativeSize();

  const render::Texture* mainTexture() const override;
  bool IsRaycastLocationValid(Vec2 localPoint) const override;

  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}
  float minWidth() const override { return 0; }
  float preferredWidth() const override;
  float flexibleWidth() const override { return -1; }
  float minHeight() const override { return 0; }
  float preferredHeight() const override;
  float flexibleHeight() const override { return -1; }
  int layoutPriority() const override { return 0; }

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  // The rectangle the sprite is drawn into (narrowed to the sprite's aspect when preserved).
  Rect DrawingDimensions(bool preserveAspect) const;
  Rect OuterUV() const;
  Rect InnerUV() const;
  void GenerateSimple(VertexHelper& vh) const;
  void GenerateSliced(VertexHelper& vh) const;
  void GenerateTiled(VertexHelper& vh) const;
  void GenerateFilled(VertexHelper& vh) const;

  render::SpritePtr _sprite;
  Type _type = Type::Simple;
  bool _preserveAspect = false;
  bool _fillCenter = true;
  FillMethod _fillMethod = FillMethod::Radial360;
  float _fillAmount = 1;
  bool _fillClockwise = true;
  int _fillOrigin = 0;
  float _pixelsPerUnitMultiplier = 1;
};

}  // namespace engine::ui
