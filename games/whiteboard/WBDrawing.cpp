/*
 * Shows the drawing buffer on the object's raw image through one texture, created on first need
 * and then kept. Each public path to the texture goes through EnsureTexture, so callers need not
 * wait for Start.
 */
#include "games/whiteboard/WBDrawing.h"

#include "engine/GameObject.h"
#include "engine/render/ColourRaster.h"
#include "engine/ui/RawImage.h"

namespace whiteboard {

void WBDrawing::Start() { EnsureTexture(); }

engine::ui::RawImage* WBDrawing::Image() const {
  return gameObject() ? gameObject()->GetComponent<engine::ui::RawImage>() : nullptr;
}

void WBDrawing::EnsureTexture() {
  if (!_texture) {
    _texture = std::make_shared<engine::render::Texture>(Constants::DRAWING_RESOLUTION_WIDTH,
                                                         Constants::DRAWING_RESOLUTION_HEIGHT,
                                                         engine::Color::White());
    _texture->SetFilter(engine::render::FilterMode::Point);
  }
  // Assigned only when it differs, which also puts the board texture back if the image was given
  // another.
  if (auto* image = Image(); image && image->texture() != _texture) image->SetTexture(_texture);
}

const engine::render::TexturePtr& WBDrawing::GetTexture() {
  EnsureTexture();
  return _texture;
}

void WBDrawing::UpdateTexture(common::DrawingBase& buffer) {
  EnsureTexture();
  const auto dirty = buffer.TakeDirty();
  // With nothing painted there is no upload, which keeps a call per frame cheap.
  if (dirty.Empty()) return;
  engine::render::WriteColours(buffer.GetPixels(), buffer.Width(), buffer.Height(), *_texture,
                               dirty.xMin, dirty.yMin, dirty.xMax, dirty.yMax);
}

}  // namespace whiteboard
