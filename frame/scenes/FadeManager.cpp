/*
 * Fades the screen by changing the alpha of one full-screen image. Create builds the canvas and
 * the image, and Awake finds the image and leaves it switched off. FadeOut and FadeIn both go
 * through Animate, which switches the image on, tweens its alpha and then calls the completion
 * callback.
 */
#include "frame/scenes/FadeManager.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "frame/data/Constants.h"

FadeManager::FadeManager() {
  _colorDict[FadeColorType::Black] = engine::Color(0, 0, 0, 1);
  _colorDict[FadeColorType::White] = engine::Color(1, 1, 1, 1);
}

FadeManager* FadeManager::Create(engine::GameObject* parent) {
  // Awake looks the image up just once, so it must not run before the FadeImage child below
  // exists, although the manager is added first.
  engine::World::BuildScope build(engine::World::Current());
  auto* root = engine::GameObject::Create("FadeManager", parent);
  engine::ui::RectTransform::Ensure(root);
  auto* canvas = root->AddComponent<engine::ui::Canvas>();
  canvas->renderMode = engine::ui::RenderMode::ScreenSpaceOverlay;
  canvas->sortingOrder = OverlaySortingOrder;
  canvas->overrideSorting = true;
  auto* scaler = root->AddComponent<engine::ui::CanvasScaler>();
  scaler->uiScaleMode = engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = common::Constants::ReferenceResolution;
  scaler->screenMatchMode = engine::ui::CanvasScaler::ScreenMatchMode::Expand;
  auto* manager = root->AddComponent<FadeManager>();

  auto* overlay = engine::GameObject::Create("FadeImage", root);
  auto* rect = engine::ui::RectTransform::Ensure(overlay);
  // Anchors in opposite corners with a zero size delta make the image fill the canvas at any
  // resolution.
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  rect->SetAnchoredPosition({0, 0});
  auto* image = overlay->AddComponent<engine::ui::Image>();
  image->SetColor(engine::Color::Clear());
  image->raycastTarget = true;  // while on, the screen takes no touches
  return manager;
}

void FadeManager::Awake() {
  SingletonMonoBehaviour<FadeManager>::Awake();
  _image = gameObject()->GetComponentInChildren<engine::ui::Image>(true);
  if (_image) {
    _rect = _image->rectTransform();
    _image->SetEnabled(false);
  }
}

bool FadeManager::IsOverlayOn() const { return _image && _image->Enabled(); }

void FadeManager::FadeOut(FadeColorType colorType, float duration,
                          std::function<void()> onComplete) {
  auto it = _colorDict.find(colorType);
  if (it == _colorDict.end()) return;
  Animate(it->second, 0, 1, duration, false, std::move(onComplete));
}

void FadeManager::FadeIn(FadeColorType colorType, float duration,
                         std::function<void()> onComplete) {
  auto it = _colorDict.find(colorType);
  if (it == _colorDict.end()) return;
  Animate(it->second, 1, 0, duration, true, std::move(onComplete));
}

void FadeManager::HideFade() {
  if (_image) _image->SetEnabled(false);
}

// Covers the screen at once, without a tween, in the state from which FadeIn starts: image on,
// alpha 1.
void FadeManager::SettingBeforeFadeIn(FadeColorType colorType) {
  auto it = _colorDict.find(colorType);
  if (it == _colorDict.end() || !_image) return;
  _image->SetEnabled(true);
  _image->SetColor(it->second.WithAlpha(1));
}

void FadeManager::Animate(engine::Color color, float from, float to, float duration,
                          bool switchOffAtEnd, std::function<void()> onComplete) {
  engine::ui::Image* image = _image.Get();
  if (!image) {
    // No overlay to animate: the fade is only a wait.
    engine::Tween::DelayedCall(duration, [onComplete = std::move(onComplete)] {
      if (onComplete) onComplete();
    });
    return;
  }
  image->SetEnabled(true);
  image->SetColor(color.WithAlpha(from));
  // The tween's callbacks test this reference on each use, because the image may be destroyed
  // while the fade runs.
  engine::Ref<engine::ui::Image> ref(image);
  // Just the alpha is tweened; the setter keeps the colour set above. A fade out over 0.5 s passes
  // alpha 0.5 halfway if the tween is linear.
  engine::Tween::To(
      engine::Ref<engine::Object>(image), [ref] { return ref ? ref->color().a : 0.0f; },
      [ref](float a) {
        if (ref) ref->SetColor(ref->color().WithAlpha(a));
      },
      to, duration)
      .OnComplete([ref, switchOffAtEnd, onComplete = std::move(onComplete)] {
        // The overlay goes off before the callback, so code run by onComplete already finds
        // IsOverlayOn false after a fade in.
        if (switchOffAtEnd && ref) ref->SetEnabled(false);
        if (onComplete) onComplete();
      });
}
