#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "frame/util/AnchorPresets.h"
#include "frame/scenes/BackgroundBack.h"
#include "frame/scenes/BackgroundRearmost.h"

namespace common {

// Composes the share picture off screen: the game's result object over a solid colour, a back
// picture and the logo of the display language, rendered by its own camera into a picture of
// a fixed size and handed with the game's hashtags to the device's share sheet.
class ShareController : public engine::Behaviour {
 public:
  static constexpr int kDefaultWidth = 1125;
  static constexpr int kDefaultHeight = 2000;

  // One share request; every field may be left empty.
  struct Param {
    engine::GameObject* _shareObj = nullptr;  // none: the controller's own
    engine::Vec3 _offset{};
    std::function<void()> _preCallback;
    std::function<void()> _postCallback;
    std::function<void()> _onComplete;
    std::string _hashTag;
  };

  // Builds the composition (the "ShareController" template) under `parent`.
  static ShareController* Create(engine::GameObject* parent);

  void SetSize(int width, int height);
  int Width() const { return _width; }
  int Height() const { return _height; }
  // One share at a time: a request while one is asked for or running is dropped.
  void Share(const Param& param);
  // A game's result share: the host log "share" naming the game, then the request with the
  // run's hashtags.
  void ShareResult(const Param& request, const std::string& gameName);
  bool IsSharing() const;

  void SetBackgroundTexture(const engine::render::TexturePtr& texture, bool isSetNativeSize,
                            std::optional<engine::Vec2> piv = std::nullopt);
  void SetBackgroundImageType(engine::ui::Image::Type type);
  void SetBackgroundAnchor(AnchorPresets anchorPresets);
  void ShowBackground();
  void HideBackground();
  void ShowRearmost();
  void HideRearmost();
  void SetReamostColor(engine::Color color);
  engine::Color GetReamostColor() const;

  // The last picture handed on (kept until its share completes), for tests and previews.
  engine::render::TexturePtr LastTexture() const { return _lastTexture; }

  engine::Ref<BackgroundRearmost> _rearmost;
  engine::Ref<BackgroundBack> _back;
  engine::Ref<engine::GameObject> _shareRoot;
  engine::Ref<engine::render::Camera> _shareCamera;
  engine::Ref<engine::GameObject> _shareUIRoot;
  engine::Ref<engine::GameObject> _shareObj;
  engine::Ref<engine::GameObject> _logoJa;
  engine::Ref<engine::GameObject> _logoEn;

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void Capture(Param param, engine::Ref<engine::GameObject> shareObj);
  // Destroyed, or destroyed at this frame's end with itself or a parent.
  static bool IsGoing(const engine::Ref<engine::GameObject>& object);
  void ShowLogo();
  void Finish(const std::function<void()>& onComplete);

  int _width = kDefaultWidth;
  int _height = kDefaultHeight;
  bool _requested = false;  // asked for in this frame, captured at its end
  engine::Connection _endOfFrame;
  engine::render::TexturePtr _lastTexture;
};

}  // namespace common
