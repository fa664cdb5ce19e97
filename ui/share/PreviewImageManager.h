#pragma once
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "frame/scenes/SingletonMonoBehaviour.h"
#include "ui/anim/UIAnimation.h"
#include "ui/share/PreviewImageView.h"

namespace common {

// A full-screen preview of a picture that fades in and out; a press anywhere closes it once it
// is fully shown. The texture stays the caller's; the sprite over it is the preview's.
class PreviewImageManager : public SingletonMonoBehaviour<PreviewImageManager> {
 public:
  // Above the game and the effects.
  static constexpr int kSortingOrder = 800;

  static PreviewImageManager* Create(engine::GameObject* parent);

  // A missing texture keeps the previous picture.
  void SetTexture(const engine::render::TexturePtr& texture);
  // With turnOver the picture is shown turned by half a turn (and stays so).
  void ShowPreviewImage(const engine::render::TexturePtr& texture, bool turnOver);
  // Only once the preview is fully shown and not already closing.
  void HidePreviewImage();
  void OnClickScreen() { HidePreviewImage(); }

  engine::Ref<engine::GameObject> _root;
  engine::Ref<UIAnimation> _fadeAnimation;
  engine::Ref<PreviewImageView> _previewImageView;
  engine::Ref<engine::ui::Button> _button;
  engine::render::SpritePtr _spriteCache;

 protected:
  void Awake() override;

 private:
  engine::Connection _click;
};

}  // namespace common
