#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

void RawImage::SetTexture(render::TexturePtr texture) {
  if (texture == _texture) return;
  _texture = std::move(texture);
  SetVerticesDirty();
}

void RawImage::SetUVRect(Rect uv) {
  if (uv == _uvRect) return;
  _uvRect = uv;
  SetVerticesDirty();
}

void RawImage::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!_texture || !rt) return;
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta({_texture->Width() * _uvRect.width, _texture->Height() * _uvRect.height});
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  vh.SetTexture(_texture.get());
  // The draw list's uv has its origin at the top: flip the bottom-left based rectangle.
  Rect uv{_uvRect.x, 1 - _uvRect.yMax(), _uvRect.width, _uvRect.height};
  vh.AddRect(rt->rect(), uv, _color);
}

}  // namespace engine::ui
