#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/Camera.h"
#include "frame/scenes/SingletonMonoBehaviour.h"
#include "frame/scenes/Template.h"

namespace common {

// Plays short effects from downloaded templates (fades, start and finish banners, particles)
// and removes them when done; resident in "ManagerScene".
class VfxManager : public SingletonMonoBehaviour<VfxManager> {
 public:
  using StartCallback = std::function<void(engine::GameObject*)>;
  using Callback = std::function<void()>;

  // Content addresses are this prefix followed by the template's file name.
  static constexpr std::string_view kAddressPrefix = "Vfx/";
  static constexpr std::string_view kFadeVfx = "FadeVfx.prefab";
  static constexpr std::string_view kStartVfx = "StartVfx.prefab";
  static constexpr std::string_view kFinishVfx = "FinishVfx.prefab";
  static constexpr size_t kFadeOutTween = 0;
  static constexpr size_t kFadeInTween = 1;

  // Builds the manager's object with its cameras and canvases under `parent`.
  static VfxManager* Create(engine::GameObject* parent);

  // A cached name answers within the call; a failed load never answers.
  void LoadVfx(const std::string& name, std::function<void(TemplatePtr)> onComplete);

  void PlayFadeOutVfx(StartCallback onStart = {}, Callback onComplete = {}, bool destroy = true);
  void PlayFadeInVfx(StartCallback onStart = {}, Callback onComplete = {});
  void PlayStartVfx(StartCallback onStart = {}, Callback onComplete = {});
  void PlayFinishVfx(StartCallback onStart = {}, Callback onComplete = {});
  // The same banners created under a parent of the caller's instead of the effect canvas.
  void PlayStartVfx(engine::GameObject* parent, Callback onComplete = {});
  void PlayFinishVfx(engine::GameObject* parent, Callback onComplete = {});
  void PlayParticleVfx(const std::string& name, engine::Vec3 pos, StartCallback onStart = {},
                       Callback onComplete = {});

  void Delete(engine::GameObject* instance);
  // Removes every live effect; the completions of those still playing never run.
  void DestroyAll();

  engine::render::Camera* Camera3D() const { return _camera3D.Get(); }
  engine::render::Camera* CameraUI() const { return _cameraUI.Get(); }
  engine::GameObject* CanvasLow() const { return _canvasLow.Get(); }
  engine::GameObject* Root() const { return _root.Get(); }
  // The live effects, oldest first.
  std::vector<engine::GameObject*> VfxList() const;
  bool IsCached(const std::string& name) const { return _prefabCache.count(name) > 0; }

  engine::Ref<engine::GameObject> _canvasLow;
  engine::Ref<engine::GameObject> _root;
  engine::Ref<engine::render::Camera> _camera3D;
  engine::Ref<engine::render::Camera> _cameraUI;

 private:
  engine::GameObject* CreateInstance(const TemplatePtr& prefab, engine::GameObject* parent);
  void PlayTweenVfx(size_t tweenIndex, StartCallback onStart, Callback onComplete, bool destroy);
  void PlaySequenceVfx(std::string_view name, engine::GameObject* parent, StartCallback onStart,
                       Callback onComplete);
  void Prune();

  std::map<std::string, TemplatePtr> _prefabCache;
  std::vector<engine::Ref<engine::GameObject>> _vfxList;
};

}  // namespace common
