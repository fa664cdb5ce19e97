/*
 * Builds the full-screen picture preview and runs its opening and closing. The button's
 * interactable flag doubles as the state: it is off while the preview fades in or out and on only
 * when it is fully shown, and HidePreviewImage does nothing while it is off. The animation's
 * completion callbacks move the state on; without an animation the same steps run directly.
 */
#include "ui/share/PreviewImageManager.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "frame/data/Constants.h"
#include "ui/anim/UIAnimationControllers.h"
#include "ui/share/PictureSprite.h"
#include "ui/widgets/WidgetBuild.h"

namespace common {

PreviewImageManager* PreviewImageManager::Create(engine::GameObject* parent) {
  engine::GameObject* o = build::Stretch("PreviewImageManager", parent);
  auto* canvas = o->AddComponent<engine::ui::Canvas>();
  canvas->sortingOrder = kSortingOrder;
  canvas->overrideSorting = true;
  auto* scaler = o->AddComponent<engine::ui::CanvasScaler>();
  scaler->uiScaleMode = engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = common::Constants::ReferenceResolution;
  auto* manager = o->AddComponent<PreviewImageManager>();

  engine::GameObject* root = build::Stretch("Root", o);
  root->AddComponent<engine::ui::Image>()->SetColor(engine::Color(0, 0, 0, 0.7f));
  manager->_button = root->AddComponent<engine::ui::Button>();
  animation::UIAnimationControllers::Attach(
      root, animation::UIAnimationControllers::ShowHide(animation::UIAnimationLook::Fade));
  manager->_fadeAnimation = root->AddComponent<UIAnimation>();

  engine::GameObject* view = engine::GameObject::Create("PreviewImageView", root);
  auto* rt = engine::ui::RectTransform::Ensure(view);
  // With no size delta the view fills exactly this share of Root: 80% of its width and 70% of its
  // height.
  rt->SetAnchors({0.1f, 0.15f}, {0.9f, 0.85f});
  rt->SetSizeDelta({0, 0});
  auto* image = view->AddComponent<engine::ui::Image>();
  image->SetPreserveAspect(true);
  // Presses on the picture must reach the button on Root behind it.
  image->raycastTarget = false;
  auto* previewView = view->AddComponent<PreviewImageView>();
  previewView->_image = image;
  manager->_previewImageView = previewView;
  manager->_root = root;
  // Only Root is switched off. The manager sits on the object above it, so it stays active and can
  // switch Root on again.
  root->SetActive(false);
  return manager;
}

void PreviewImageManager::Awake() {
  // An instance that fails the singleton check must not react to clicks.
  if (!CheckInstance()) return;
  engine::Ref<PreviewImageManager> self(this);
  if (_button)
    _click = _button->onClick.Connect([self] {
      if (self) self->OnClickScreen();
    });
}

void PreviewImageManager::SetTexture(const engine::render::TexturePtr& texture) {
  if (!texture) return;
  _spriteCache = PictureSprite(texture);
  if (_previewImageView) _previewImageView->SetSprite(_spriteCache);
}

void PreviewImageManager::ShowPreviewImage(const engine::render::TexturePtr& texture,
                                           bool turnOver) {
  if (!_root) return;
  _root->SetActive(true);
  // Blocks closing until the fade-in has ended; otherwise a press could start the fade-out in the
  // middle of it.
  if (_button) _button->SetInteractable(false);
  SetTexture(texture);
  if (turnOver && _previewImageView) _previewImageView->transform().SetLocalScale({-1, -1, 1});
  if (UIAnimation* fade = _fadeAnimation.Get()) {
    engine::Ref<PreviewImageManager> self(this);
    // Set before the animation starts, so that even one that completes at once finds its callback.
    // The Ref is tested because the manager may be destroyed before the fade ends.
    fade->_enableComplete = [self] {
      if (self && self->_button) self->_button->SetInteractable(true);
    };
    fade->PlayEnableAnimation();
  } else if (_button) {
    // With no fade there is no completion to wait for, and without this the preview could not be
    // closed.
    _button->SetInteractable(true);
  }
}

void PreviewImageManager::HidePreviewImage() {
  if (!_button || !_button->interactable()) return;
  // A second press during the fade-out now stops at the check above.
  _button->SetInteractable(false);
  engine::Ref<PreviewImageManager> self(this);
  auto close = [self] {
    if (self && self->_root) self->_root->SetActive(false);
  };
  if (UIAnimation* fade = _fadeAnimation.Get()) {
    fade->_disableComplete = close;
    fade->PlayDisableAnimation();
  } else {
    close();
  }
}

}  // namespace common
