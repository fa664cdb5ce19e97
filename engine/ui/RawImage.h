#pragma once
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// A texture drawn over the rectangle through a uv rectangle (normalised, (0,0) at the
// texture's bottom-left as the UI reads it; (0,0,1,1) shows the whole texture).
class RawImage : public Graphic {
 public:
  const render::TexturePtr& texture() const { return _texture; }
  void SetTexture(render::TexturePtr texture);
  Rect uvRect() const { return _uvRect; }
  void SetUVRect(Rect uv);
  // Sizes the rectangle to the texture's pixels covered by the uv rectangle.
  void SetNativeSize();

  const render::Texture* mainTexture() const override { return _texture.get(); }

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  render::TexturePtr _texture;
  Rect _uvRect{0, 0, 1, 1};
};

}  // namespace engine::ui
