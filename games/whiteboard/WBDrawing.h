#pragma once
#include "engine/Behaviour.h"
#include "engine/render/Texture.h"
#include "server/whiteboard/Constants.h"
#include "ui/canvas/DrawingBase.h"

namespace engine::ui {
class RawImage;
}

namespace whiteboard {

// The board's view: a 512 x 1080 point-filtered texture on the object's raw image, refreshed
// from the history's buffer.
class WBDrawing : public engine::Behaviour {
 public:
  // Uploads what was painted since the last call and shows the board texture.
  void UpdateTexture(common::DrawingBase& buffer);
  const engine::render::TexturePtr& GetTexture();
  engine::ui::RawImage* Image() const;

 protected:
  void Start() override;

 private:
  void EnsureTexture();
  engine::render::TexturePtr _texture;
};

}  // namespace whiteboard
