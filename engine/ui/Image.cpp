/*
 * Turns an image's settings into layout sizes, texture coordinates, hit tests and a choice of mesh
 * generator. Setters ignore an unchanged value and otherwise mark the graphic dirty;
 * OnPopulateMesh reads the same fields to pick the generator. Sizes taken from sprite pixels are
 * divided by pixelsPerUnit to become canvas units. DrawingDimensions and OuterUV serve both
 * drawing and the alpha hit test, so changing either affects where pointers land.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Image::SetSprite(render::SpritePtr sprite) {
  if (sprite == _sprite) return;
  _sprite = std::move(sprite);
  // A new sprite can change the preferred size and the texture as well as the mesh, so more than
  // the vertices is marked.
  SetAllDirty();
}
void Image::SetType(Type t) {
  if (t == _type) return;
  _type = t;
  SetVerticesDirty();
}
void Image::SetPreserveAspect(bool v) {
  if (v == _preserveAspect) return;
  _preserveAspect = v;
  SetVerticesDirty();
}
void Image::SetFillCenter(bool v) {
  if (v == _fillCenter) return;
  _fillCenter = v;
  SetVerticesDirty();
}
void Image::SetFillMethod(FillMethod m) {
  if (m == _fillMethod) return;
  _fillMethod = m;
  // The same number names a different edge or corner in each method (1 is Right for Horizontal,
  // TopLeft for Radial90), so the origin restarts at 0. Callers must set the origin after the
  // method.
  _fillOrigin = 0;
  SetVerticesDirty();
}
void Image::SetFillAmount(float amount) {
  amount = Clamp01(amount);
  if (amount == _fillAmount) return;
  _fillAmount = amount;
  SetVerticesDirty();
}
void Image::SetFillClockwise(bool v) {
  if (v == _fillClockwise) return;
  _fillClockwise = v;
  SetVerticesDirty();
}
void Image::SetFillOrigin(int origin) {
  if (origin == _fillOrigin) return;
  _fillOrigin = origin;
  SetVerticesDirty();
}
void Image::SetPixelsPerUnitMultiplier(float v) {
  // The floor keeps the product that divides border and tile sizes from reaching zero through this
  // factor.
  v = std::max(0.01f, v);
  if (v == _pixelsPerUnitMultiplier) return;
  _pixelsPerUnitMultiplier = v;
  SetVerticesDirty();
}

float Image::pixelsPerUnit() const {
  float spritePpu = _sprite ? _sprite->pixelsPerUnit : 100;
  float referencePpu = 100;
  if (Canvas* c = canvas()) referencePpu = c->referencePixelsPerUnit;
  // The result is used as a divisor, hence the fallback to 1. A sprite at 200 on a canvas with
  // reference 100 gives 2, so 64 pixels take 32 units.
  if (spritePpu <= 0 || referencePpu <= 0) return 1;
  return spritePpu / referencePpu;
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!_sprite || !rt) return;
  float ppu = pixelsPerUnit();
  // With both anchors at one point the size delta is the whole size, not an addition to the span
  // between them.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta({_sprite->rect.width / ppu, _sprite->rect.height / ppu});
  SetAllDirty();
}

const render::Texture* Image::mainTexture() const {
  return _sprite ? _sprite->texture.get() : nullptr;
}

float Image::preferredWidth() const {
  if (!_sprite) return 0;
  // The middle can stretch or repeat, so only the borders ask for room: 10 and 12 pixels at a
  // ratio of 1 give 22, and no borders give 0.
  if (_type == Type::Sliced || _type == Type::Tiled)
    return (_sprite->left + _sprite->right) / pixelsPerUnit();
  return _sprite->rect.width / pixelsPerUnit();
}

float Image::preferredHeight() const {
  if (!_sprite) return 0;
  if (_type == Type::Sliced || _type == Type::Tiled)
    return (_sprite->bottom + _sprite->top) / pixelsPerUnit();
  return _sprite->rect.height / pixelsPerUnit();
}

Rect Image::DrawingDimensions(bool preserve) const {
  RectTransform* rt = rectTransform();
  Rect r = rt ? rt->rect() : Rect{};
  // A missing transform yields an empty rectangle, so the size test also guards the pivot read
  // below.
  if (!_sprite || !preserve || _sprite->rect.width <= 0 || _sprite->rect.height <= 0 ||
      r.width <= 0 || r.height <= 0)
    return r;
  Vec2 pivot = rt->pivot();
  float spriteRatio = _sprite->rect.width / _sprite->rect.height;
  float rectRatio = r.width / r.height;
  // The sprite is relatively wider, so the height shrinks. A 200x100 sprite in a 100x100 rectangle
  // gets height 50, and a pivot of 0.5 moves y up by 25.
  if (spriteRatio > rectRatio) {
    float old = r.height;
    r.height = r.width / spriteRatio;
    r.y += (old - r.height) * pivot.y;
  } else {
    float old = r.width;
    r.width = r.height * spriteRatio;
    r.x += (old - r.width) * pivot.x;
  }
  return r;
}

Rect Image::OuterUV() const {
  if (!_sprite || !_sprite->texture) return {0, 0, 1, 1};
  float tw = static_cast<float>(_sprite->texture->Width());
  float th = static_cast<float>(_sprite->texture->Height());
  if (tw <= 0 || th <= 0) return {0, 0, 1, 1};
  const Rect& s = _sprite->rect;
  return {s.x / tw, s.y / th, s.width / tw, s.height / th};
}

Rect Image::InnerUV() const {
  Rect o = OuterUV();
  if (!_sprite || _sprite->rect.width <= 0 || _sprite->rect.height <= 0) return o;
  float ku = o.width / _sprite->rect.width, kv = o.height / _sprite->rect.height;
  float x0 = o.x + _sprite->left * ku, x1 = o.xMax() - _sprite->right * ku;
  // v runs downwards from the top, so the top border moves the start and the bottom border moves
  // the end.
  float y0 = o.y + _sprite->top * kv, y1 = o.yMax() - _sprite->bottom * kv;
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Image::IsRaycastLocationValid(Vec2 p) const {
  if (alphaHitTestMinimumThreshold <= 0) return true;
  if (alphaHitTestMinimumThreshold > 1) return false;
  if (!_sprite || !_sprite->texture) return true;
  Rect r = DrawingDimensions(_preserveAspect);
  if (r.width <= 0 || r.height <= 0) return false;
  float fx = (p.x - r.x) / r.width, fy = (p.y - r.y) / r.height;
  if (fx < 0 || fx > 1 || fy < 0 || fy > 1) return false;
  Rect uv = OuterUV();
  const render::Texture& t = *_sprite->texture;
  int x = static_cast<int>(std::floor((uv.x + fx * uv.width) * t.Width()));
  // Local y grows upwards while texture rows grow downwards, so fy = 0 must map to the sprite's
  // bottom row.
  int y = static_cast<int>(std::floor((uv.yMax() - fy * uv.height) * t.Height()));
  // At fx = 1 the product can equal the texture width, one past the last column.
  x = std::clamp(x, 0, t.Width() - 1);
  y = std::clamp(y, 0, t.Height() - 1);
  return t.GetPixel(x, y).a >= alphaHitTestMinimumThreshold;
}

void Image::OnPopulateMesh(VertexHelper& vh) {
  vh.SetTexture(mainTexture());
  if (!_sprite) {
    // A solid colour; fills still apply so that bars and timers work without art.
    if (_type == Type::Filled)
      GenerateFilled(vh);
    else
      GenerateSimple(vh);
    // Returning here keeps the sliced and tiled generators, which dereference the sprite, from
    // running without one.
    return;
  }
  switch (_type) {
    case Type::Simple:
      GenerateSimple(vh);
      break;
    case Type::Sliced:
      if (hasBorder())
        GenerateSliced(vh);
      else
        GenerateSimple(vh);
      break;
    case Type::Tiled:
      GenerateTiled(vh);
      break;
    case Type::Filled:
      GenerateFilled(vh);
      break;
  }
}

}  // namespace engine::ui
