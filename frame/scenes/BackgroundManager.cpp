/*
 * Builds and drives a layered background: a rearmost colour, a scrolling pattern and a picture,
 * drawn by a dedicated camera. Create wires the objects and hands them over through SetParts,
 * Start records the picture's size, and Init applies the start-up record. ShowBackground(name)
 * takes a texture from the cache or loads it, then passes it to the picture layer through
 * SetBackGroundTexture, which also records the current name. The remaining calls mostly forward to
 * one layer and do nothing when that layer is gone. Orientation changes work from the size
 * recorded in Start, so Start must run before them.
 */
#include "frame/scenes/BackgroundManager.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "frame/data/Constants.h"
#include "frame/content/ContentAssets.h"
#include "frame/content/ResourceLoader.h"

namespace {

// Makes an image that fills its parent: anchors at opposite corners with a zero size delta follow
// the parent's size. It is no raycast target, so it does not take pointer input.
engine::ui::Image* FullScreenImage(const char* name, engine::GameObject* parent,
                                   engine::Color color) {
  auto* object = engine::GameObject::Create(name, parent);
  auto* rect = engine::ui::RectTransform::Ensure(object);
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  rect->SetAnchoredPosition({0, 0});
  auto* image = object->AddComponent<engine::ui::Image>();
  image->SetColor(color);
  image->raycastTarget = false;
  return image;
}

}  // namespace

BackgroundManager* BackgroundManager::Create(engine::GameObject* parent) {
  engine::World::BuildScope build(engine::World::Current());
  auto* root = engine::GameObject::Create("BackgroundManager", parent);
  auto* manager = root->AddComponent<BackgroundManager>();

  auto* cameraObject = engine::GameObject::Create("BGCamera", root);
  auto* camera = cameraObject->AddComponent<engine::render::Camera>();
  camera->depth = CameraDepth;
  camera->backgroundColor = engine::Color::Black();

  auto* canvasObject = engine::GameObject::Create("BackgroundCanvas", root);
  engine::ui::RectTransform::Ensure(canvasObject);
  auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
  // In this mode the canvas is drawn through its worldCamera, which ties the layers to the
  // background camera and lets DisableCamera stop them all together.
  canvas->renderMode = engine::ui::RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = camera;
  canvas->sortingOrder = CanvasSortingOrder;
  auto* scaler = canvasObject->AddComponent<engine::ui::CanvasScaler>();
  scaler->uiScaleMode = engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = common::Constants::ReferenceResolution;
  // A starting value only; Init replaces both the match mode and the reference resolution.
  scaler->screenMatchMode = engine::ui::CanvasScaler::ScreenMatchMode::Expand;

  engine::ui::Image* rearmostImage =
      FullScreenImage("Rearmost", canvasObject, engine::Color::Black());
  auto* rearmost = rearmostImage->gameObject()->AddComponent<common::BackgroundRearmost>();
  rearmost->SetRearmostImage(rearmostImage);

  // The pattern's movement belongs to its picture; without one it stays a faint veil, hidden.
  engine::ui::Image* uvImage =
      FullScreenImage("UVScroll", canvasObject, engine::Color(1, 1, 1, 0.1f));
  auto* uvScroll = uvImage->gameObject()->AddComponent<common::BackgroundUVScroll>();
  uvScroll->SetUVScrollImage(uvImage);
  uvImage->gameObject()->SetActive(false);

  // The picture sits centred at the reference size, so that a picture shown at its native size
  // stays centred rather than hanging from a corner.
  engine::ui::Image* backImage = FullScreenImage("Back", canvasObject, engine::Color::White());
  // With both anchors at one point the size delta is the real size, replacing the stretch set by
  // FullScreenImage.
  backImage->rectTransform()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  backImage->rectTransform()->SetSizeDelta(scaler->referenceResolution);
  auto* back = backImage->gameObject()->AddComponent<common::BackgroundBack>();
  back->SetBackgroundImage(backImage);
  backImage->gameObject()->SetActive(false);  // no picture yet

  manager->SetParts(camera, scaler, rearmost, uvScroll, back);
  return manager;
}

void BackgroundManager::SetParts(engine::render::Camera* bgCamera,
                                 engine::ui::CanvasScaler* canvasScaler,
                                 common::BackgroundRearmost* rearmost,
                                 common::BackgroundUVScroll* uvScroll,
                                 common::BackgroundBack* back) {
  // The members are references that test false once their object is destroyed, which the null
  // tests in the methods below rely on.
  _bgCamera = bgCamera;
  _canvasScaler = canvasScaler;
  _rearmost = rearmost;
  _uvScroll = uvScroll;
  _back = back;
}

void BackgroundManager::Start() {
  if (_back) {
    // Read once, so a later native-size picture does not change the size that orientation changes
    // start from. Until then the default is zero, and orienting would give the picture no extent.
    engine::Vec2 size = _back->SizeDelta();
    _defaultSizeDelta = engine::Vec3(size.x, size.y, 0);
  }
}

void BackgroundManager::Init(const common::ApplicationStartUpDataSO::ApplicationStartUpData& data) {
  using Mode = common::ApplicationStartUpDataSO::ScreenMatchMode;
  if (_back) _back->SetAnchor(data.BackGroundAnchorPresets());
  if (_canvasScaler) {
    // The cast carries the number across unchanged, so the record's enum and the scaler's must
    // number their modes alike; the image type at the end of Init relies on the same.
    _canvasScaler->screenMatchMode =
        static_cast<engine::ui::CanvasScaler::ScreenMatchMode>(data.ScrennMatchMode());
    _canvasScaler->referenceResolution = data.ReferenceResolution();
    // The match value matters only in this mode; in the others the scaler keeps the one it has.
    if (data.ScrennMatchMode() == Mode::MatchWidthOrHeight)
      _canvasScaler->matchWidthOrHeight = data.MatchWidthOrHeight();
  }
  if (_rearmost) {
    _rearmost->SetColor(data.ReamostColor());
    // The flag can only show the layer. When false it leaves the layer as it is, and the same
    // holds for the pattern below.
    if (data.IsShowReamost()) _rearmost->Show();
  }
  if (_uvScroll && data.IsShowUVScroll()) _uvScroll->Show();
  SetBackgroundImageType(static_cast<engine::ui::Image::Type>(data.BackGroundImageType()));
}

void BackgroundManager::ShowBackground(const std::string& name, bool isSetNativeSize,
                                       std::function<void()> onComplete) {
  // A request for the current name completes at once and leaves the picture untouched, so
  // isSetNativeSize is not applied again. The empty name, which stands for no picture yet, never
  // matches.
  if (!_currentBackGroundTextureName.empty() && _currentBackGroundTextureName == name) {
    if (onComplete) onComplete();
    return;
  }
  // For a cached picture onComplete runs before this call returns, so callers must be ready for it
  // both immediately and later.
  if (auto cached = CachedTexture(name)) {
    SetBackGroundTexture(name, cached, isSetNativeSize);
    if (onComplete) onComplete();
    return;
  }
  // The load may outlive the manager. The callback holds a reference that then tests false, and in
  // that case neither the picture nor onComplete follows.
  engine::Ref<BackgroundManager> self(this);
  LoadAsyncTexture(name, [self, name, isSetNativeSize, onComplete = std::move(onComplete)](
                             const engine::render::TexturePtr& texture) {
    if (!self) return;
    self->SetBackGroundTexture(name, texture, isSetNativeSize);
    if (onComplete) onComplete();
  });
}

void BackgroundManager::LoadAsyncTexture(
    const std::string& name, std::function<void(const engine::render::TexturePtr&)> onComplete) {
  // Checked here as well because this method is also called directly, to load a picture without
  // showing it.
  if (auto cached = CachedTexture(name)) {
    if (onComplete) onComplete(cached);
    return;
  }
  engine::Ref<BackgroundManager> self(this);
  // The cache key is the bare name and only the address has the prefix: "Sky" is loaded from
  // "Background/Sky" and cached as "Sky".
  ResourceLoader::LoadAssetAsync<engine::render::Texture>(
      AddressPrefix + name, [self, name, onComplete = std::move(onComplete)](
                                std::shared_ptr<engine::render::Texture> texture) {
        if (!self) return;
        // Two overlapping loads of one name: the first texture to arrive stays.
        auto [it, inserted] = self->_textureCache.emplace(name, std::move(texture));
        // Hands on the map's entry, not the arrived pointer, which has been moved from or may be a
        // duplicate of the one kept.
        if (onComplete) onComplete(it->second);
      });
}

void BackgroundManager::SetBackGroundTexture(const std::string& name,
                                             const engine::render::TexturePtr& texture,
                                             bool isSetNativeSize,
                                             std::optional<engine::Vec2> pivot) {
  // Recorded for direct calls too, so a later ShowBackground with this name counts as already
  // shown.
  _currentBackGroundTextureName = name;
  if (_back) _back->SetTexture(texture, isSetNativeSize, pivot);
}

void BackgroundManager::CacheTexture(const std::string& name, engine::render::TexturePtr texture) {
  // Replaces an existing entry, unlike a finished load, which keeps the first. A null texture is
  // ignored, and the picture on screen does not change until it is set again.
  if (texture) _textureCache[name] = std::move(texture);
}

engine::render::TexturePtr BackgroundManager::CachedTexture(const std::string& name) const {
  // find leaves the map unchanged on a miss, where operator[] would add an empty entry.
  auto it = _textureCache.find(name);
  return it == _textureCache.end() ? nullptr : it->second;
}

void BackgroundManager::ShowBackground() {
  if (_back) _back->Show();
}
void BackgroundManager::HideBackground() {
  if (_back) _back->Hide();
}
void BackgroundManager::ShowRearmost() {
  if (_rearmost) _rearmost->Show();
}
void BackgroundManager::HideRearmost() {
  if (_rearmost) _rearmost->Hide();
}
void BackgroundManager::SetReamostColor(engine::Color color) {
  if (_rearmost) _rearmost->SetColor(color);
}
engine::Color BackgroundManager::GetReamostColor() const {
  // Without the layer the answer is the clear colour.
  return _rearmost ? _rearmost->GetColor() : engine::Color::Clear();
}
void BackgroundManager::ShowUVScroll() {
  if (_uvScroll) _uvScroll->Show();
}
void BackgroundManager::HideUVScroll() {
  if (_uvScroll) _uvScroll->Hide();
}
void BackgroundManager::RotateBackground(float angle) {
  if (_back) _back->Rotate(angle);
}
void BackgroundManager::SetBackgroundImageType(engine::ui::Image::Type type) {
  if (_back) _back->SetImageType(type);
}
void BackgroundManager::SetBackgroundAnchorPresets(AnchorPresets anchorPresets) {
  if (_back) _back->SetAnchor(anchorPresets);
}

void BackgroundManager::OrientatePortrait() {
  // Repeated calls are ignored. The size passed is the recorded default, not the current one, so
  // switching back and forth does not enlarge the picture: 200 by 100 becomes 400 by 200 here and
  // 200 by 100 again in landscape.
  if (_isPortrait) return;
  if (_back) _back->OrientatePortrait(_defaultSizeDelta.xy());
  _isPortrait = true;
}

void BackgroundManager::OrientateLandscape() {
  // The manager starts as landscape, so this does nothing until OrientatePortrait has run.
  if (!_isPortrait) return;
  if (_back) _back->OrientateLandscape(_defaultSizeDelta.xy());
  _isPortrait = false;
}

void BackgroundManager::DisableCamera() {
  // Deactivates the camera's object and leaves the layers' own shown or hidden states alone, so
  // EnableCamera brings back the same arrangement.
  if (_bgCamera) _bgCamera->gameObject()->SetActive(false);
}
void BackgroundManager::EnableCamera() {
  if (_bgCamera) _bgCamera->gameObject()->SetActive(true);
}
