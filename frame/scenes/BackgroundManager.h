#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "frame/util/AnchorPresets.h"
#include "frame/data/ApplicationStartUpDataSO.h"
#include "frame/scenes/BackgroundBack.h"
#include "frame/scenes/BackgroundRearmost.h"
#include "frame/scenes/BackgroundUVScroll.h"
#include "frame/scenes/SingletonMonoBehaviour.h"

// The shared background behind every game: a colour, a scrolling pattern and a picture on a
// canvas of its own camera. Pictures are loaded by name once and kept for the run.
class BackgroundManager : public SingletonMonoBehaviour<BackgroundManager> {
 public:
  static constexpr const char* AddressPrefix = "Background/";
  // Behind every game canvas.
  static constexpr int CanvasSortingOrder = -1000;
  static constexpr float CameraDepth = -100;

  // Builds the manager with its camera, canvas, scaler and three layers under `parent`.
  static BackgroundManager* Create(engine::GameObject* parent = nullptr);

  void SetParts(engine::render::Camera* bgCamera, engine::ui::CanvasScaler* canvasScaler,
                common::BackgroundRearmost* rearmost, common::BackgroundUVScroll* uvScroll,
                common::BackgroundBack* back);
  engine::render::Camera* BGCamera() const { return _bgCamera.Get(); }
  engine::ui::CanvasScaler* CanvasScaler() const { return _canvasScaler.Get(); }
  common::BackgroundRearmost* Rearmost() const { return _rearmost.Get(); }
  common::BackgroundUVScroll* UVScroll() const { return _uvScroll.Get(); }
  common::BackgroundBack* Back() const { return _back.Get(); }

  // Lays the background out from the game's start-up record.
  void Init(const common::ApplicationStartUpDataSO::ApplicationStartUpData& data);

  void ShowBackground(const std::string& name, bool isSetNativeSize = false,
                      std::function<void()> onComplete = {});
  void LoadAsyncTexture(const std::string& name,
                        std::function<void(const engine::render::TexturePtr&)> onComplete = {});
  void SetBackGroundTexture(const std::string& name, const engine::render::TexturePtr& texture,
                            bool isSetNativeSize, std::optional<engine::Vec2> pivot = std::nullopt);

  void ShowBackground();
  void HideBackground();
  void ShowRearmost();
  void HideRearmost();
  void SetReamostColor(engine::Color color);
  engine::Color GetReamostColor() const;
  void ShowUVScroll();
  void HideUVScroll();
  void RotateBackground(float angle);
  void SetBackgroundImageType(engine::ui::Image::Type type);
  void SetBackgroundAnchorPresets(AnchorPresets anchorPresets);
  void OrientatePortrait();
  void OrientateLandscape();
  void DisableCamera();
  void EnableCamera();

  const std::string& CurrentBackGroundTextureName() const { return _currentBackGroundTextureName; }
  bool IsPortrait() const { return _isPortrait; }
  engine::Vec3 DefaultSizeDelta() const { return _defaultSizeDelta; }
  // The cached picture of that name, or null.
  engine::render::TexturePtr CachedTexture(const std::string& name) const;
  // Keeps a picture drawn in code under a name, so that loading that name answers with it.
  void CacheTexture(const std::string& name, engine::render::TexturePtr texture);

 protected:
  void Start() override;

 private:
  engine::Ref<engine::render::Camera> _bgCamera;
  engine::Ref<common::BackgroundRearmost> _rearmost;
  engine::Ref<common::BackgroundUVScroll> _uvScroll;
  engine::Ref<common::BackgroundBack> _back;
  engine::Ref<engine::ui::CanvasScaler> _canvasScaler;
  std::map<std::string, engine::render::TexturePtr> _textureCache;
  engine::Vec3 _defaultSizeDelta{};
  bool _isPortrait = false;
  std::string _currentBackGroundTextureName;
};
