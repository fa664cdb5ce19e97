/*
 * Loads effect templates by name, creates instances of them and runs their tweens, sequences or
 * particles to the end. Each play call goes through LoadVfx, which keeps loaded templates in
 * _prefabCache, and then CreateInstance, which records the instance in _vfxList. Loads and
 * animations end later than the call that started them, so the callbacks hold references that turn
 * empty when their object goes, and test them before use. At the end the instance is removed
 * through Delete, unless a fade-out was asked to stay, and then the caller's onComplete runs.
 */
#include "ui/vfx/VfxManager.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "frame/content/ResourceLoader.h"
#include "frame/tween/UITweenAnimation.h"
#include "frame/tween/UITweenSequence.h"
#include "ui/vfx/VfxParticle.h"
#include "ui/widgets/ShapeUi.h"

namespace common {

namespace {

// Above the game's views and the shared background, below the dialogs.
constexpr int kCanvasLowSortingOrder = 500;
constexpr int kRootSortingOrder = 510;

engine::GameObject* MakeCanvas(const std::string& name, engine::GameObject* parent, int order) {
  engine::GameObject* o = shapes::MakeCanvas(parent, name, order);
  // Lets the canvas keep the order given here although its parent may sit below another canvas.
  o->GetComponent<engine::ui::Canvas>()->overrideSorting = true;
  return o;
}

}  // namespace

VfxManager* VfxManager::Create(engine::GameObject* parent) {
  engine::GameObject* o = engine::GameObject::Create("VfxManager", parent);
  auto* manager = o->AddComponent<VfxManager>();
  // The cameras only map positions between the effect layer and the UI: they stay switched off
  // so that they never draw over the screen.
  for (auto [name, slot] :
       {std::pair{"Camera3D", &manager->_camera3D}, std::pair{"CameraUI", &manager->_cameraUI}}) {
    engine::GameObject* cam = engine::GameObject::Create(name, o);
    auto* camera = cam->AddComponent<engine::render::Camera>();
    camera->clearColor = false;
    *slot = camera;
    cam->SetActive(false);
  }
  manager->_canvasLow = MakeCanvas("CanvasLow", o, kCanvasLowSortingOrder);
  engine::GameObject* high = MakeCanvas("CanvasRoot", o, kRootSortingOrder);
  engine::GameObject* root = engine::GameObject::Create("Root", high);
  // Both anchors at (0, 0) make Root a point at one corner of the canvas instead of an area that
  // follows its size.
  engine::ui::RectTransform::Ensure(root)->SetAnchors({0, 0}, {0, 0});
  manager->_root = root;
  return manager;
}

void VfxManager::LoadVfx(const std::string& name, std::function<void(TemplatePtr)> onComplete) {
  // With a cached template a play method can run onStart, and even onComplete, before it returns
  // to its caller.
  if (auto it = _prefabCache.find(name); it != _prefabCache.end()) {
    if (onComplete) onComplete(it->second);
    return;
  }
  engine::Ref<VfxManager> self(this);
  // Two calls for one name made before either load arrives both start a load, and each is answered
  // with its own result, whichever of them ends up cached.
  ResourceLoader::LoadAssetAsync<Template>(
      std::string(kAddressPrefix) + name,
      [self, name, onComplete = std::move(onComplete)](TemplatePtr prefab) {
        if (!self || !prefab) return;
        self->_prefabCache.emplace(name, prefab);  // the first load to arrive stays
        if (onComplete) onComplete(std::move(prefab));
      });
}

// Returns null when the template is null or builds nothing, and the list then stays as it is.
// Pruning at each creation keeps references to effects that were destroyed elsewhere, for example
// along with a caller's parent, from piling up.
engine::GameObject* VfxManager::CreateInstance(const TemplatePtr& prefab,
                                               engine::GameObject* parent) {
  engine::GameObject* instance = prefab ? prefab->Instantiate(parent) : nullptr;
  if (instance) {
    Prune();
    _vfxList.emplace_back(instance);
  }
  return instance;
}

// With destroy false the covering instance outlives its tween and stays in the list until Delete
// or DestroyAll takes it.
void VfxManager::PlayFadeOutVfx(StartCallback onStart, Callback onComplete, bool destroy) {
  PlayTweenVfx(kFadeOutTween, std::move(onStart), std::move(onComplete), destroy);
}

// Plays on a new instance of its own, so a fade-out kept with destroy false is not removed by this
// call.
void VfxManager::PlayFadeInVfx(StartCallback onStart, Callback onComplete) {
  PlayTweenVfx(kFadeInTween, std::move(onStart), std::move(onComplete), true);
}

// Both fades share one template and differ in which of its UITweenAnimation components is played;
// tweenIndex counts them in the order GetComponents returns them.
void VfxManager::PlayTweenVfx(size_t tweenIndex, StartCallback onStart, Callback onComplete,
                              bool destroy) {
  engine::Ref<VfxManager> self(this);
  LoadVfx(std::string(kFadeVfx), [self, tweenIndex, onStart = std::move(onStart),
                                  onComplete = std::move(onComplete), destroy](TemplatePtr prefab) {
    if (!self) return;
    engine::GameObject* instance = self->CreateInstance(prefab, self->_canvasLow.Get());
    if (!instance) return;
    engine::Ref<engine::GameObject> ref(instance);
    if (onStart) onStart(instance);
    // An effect removed meanwhile (DestroyAll, Delete) never reports.
    auto finish = [self, ref, onComplete, destroy] {
      if (!engine::IsAlive(ref)) return;
      // Deleting before reporting means that onComplete already finds the effect gone from VfxList
      // and can start the next one.
      if (destroy && self) self->Delete(ref.Get());
      if (onComplete) onComplete();
    };
    // onStart is the caller's code and may have removed the instance, so it is tested again before
    // its components are read.
    if (!engine::IsAlive(ref)) return;
    std::vector<UITweenAnimation*> tweens = instance->GetComponents<UITweenAnimation>();
    if (tweenIndex >= tweens.size()) {
      // A template without that tween: finish at once rather than leave the caller waiting.
      engine::Log::Warning("VfxManager: " + std::string(kFadeVfx) + " has no tween " +
                           std::to_string(tweenIndex));
      finish();
      return;
    }
    tweens[tweenIndex]->Play(finish);
  });
}

void VfxManager::PlayStartVfx(StartCallback onStart, Callback onComplete) {
  PlaySequenceVfx(kStartVfx, nullptr, std::move(onStart), std::move(onComplete));
}

void VfxManager::PlayFinishVfx(StartCallback onStart, Callback onComplete) {
  PlaySequenceVfx(kFinishVfx, nullptr, std::move(onStart), std::move(onComplete));
}

void VfxManager::PlayStartVfx(engine::GameObject* parent, Callback onComplete) {
  PlaySequenceVfx(kStartVfx, parent, {}, std::move(onComplete));
}

void VfxManager::PlayFinishVfx(engine::GameObject* parent, Callback onComplete) {
  PlaySequenceVfx(kFinishVfx, parent, {}, std::move(onComplete));
}

void VfxManager::PlaySequenceVfx(std::string_view name, engine::GameObject* parent,
                                 StartCallback onStart, Callback onComplete) {
  engine::Ref<VfxManager> self(this);
  engine::Ref<engine::GameObject> parentRef(parent);
  // Remembers whether a parent was given: once the load arrives, an empty parentRef alone could
  // not tell "use the effect canvas" from "the parent was destroyed meanwhile".
  const bool ownParent = parent != nullptr;
  LoadVfx(std::string(name), [self, parentRef, ownParent, onStart = std::move(onStart),
                              onComplete = std::move(onComplete)](TemplatePtr prefab) {
    if (!self) return;
    if (ownParent && !engine::IsAlive(parentRef)) return;  // the caller's view has gone
    engine::GameObject* parentObj = ownParent ? parentRef.Get() : self->_canvasLow.Get();
    engine::GameObject* instance = self->CreateInstance(prefab, parentObj);
    if (!instance) return;
    engine::Ref<engine::GameObject> ref(instance);
    if (onStart) onStart(instance);
    if (!engine::IsAlive(ref)) return;
    auto finish = [self, ref, onComplete] {
      if (!engine::IsAlive(ref)) return;
      if (self) self->Delete(ref.Get());
      if (onComplete) onComplete();
    };
    // A template without a sequence ends at once, so it is removed and the caller still gets its
    // onComplete.
    if (auto* sequence = instance->GetComponent<UITweenSequence>())
      sequence->Play(finish);
    else
      finish();
  });
}

void VfxManager::PlayParticleVfx(const std::string& name, engine::Vec3 pos, StartCallback onStart,
                                 Callback onComplete) {
  engine::Ref<VfxManager> self(this);
  LoadVfx(name, [self, pos, onStart = std::move(onStart),
                 onComplete = std::move(onComplete)](TemplatePtr prefab) {
    if (!self) return;
    engine::GameObject* instance = self->CreateInstance(prefab, self->_root.Get());
    if (!instance) return;
    engine::Ref<engine::GameObject> ref(instance);
    // A rect lays itself out once before it follows a moved transform: without this first
    // layout the effect would snap back to its anchor.
    if (auto* rect = engine::ui::RectTransform::Of(instance)) rect->ForceUpdateRectTransforms();
    // The position is set before onStart, so the callback finds the effect in place and may still
    // move it.
    instance->transform().SetPosition(pos);
    if (onStart) onStart(instance);
    if (!engine::IsAlive(ref)) return;
    // Without a particle component the effect never ends by itself: DestroyAll removes it.
    if (auto* particle = instance->GetComponent<VfxParticle>())
      particle->Init([self, ref, onComplete](VfxParticle*) {
        // VfxParticle clears its stored callback before calling this, so it runs at most once. An
        // effect already being destroyed does not get here, because VfxParticle::Update returns
        // early for it.
        if (self) self->Delete(ref.Get());
        if (onComplete) onComplete();
      });
  });
}

// Also drops references that have gone empty. An object that was never in the list is destroyed
// all the same.
void VfxManager::Delete(engine::GameObject* instance) {
  if (!instance) return;
  std::erase_if(_vfxList, [instance](const engine::Ref<engine::GameObject>& r) {
    return !r || r.Get() == instance;
  });
  engine::Destroy(instance);
}

void VfxManager::DestroyAll() {
  // The list is moved to a local first, so that code which runs during destruction and reaches
  // Delete or CreateInstance cannot change the vector being walked.
  std::vector<engine::Ref<engine::GameObject>> list = std::move(_vfxList);
  _vfxList.clear();
  for (auto& r : list)
    if (engine::GameObject* o = r.Get()) engine::Destroy(o);
}

// CreateInstance appends and removals keep the order, which gives oldest first. The result is a
// separate vector, so a caller can call Delete while walking it.
std::vector<engine::GameObject*> VfxManager::VfxList() const {
  std::vector<engine::GameObject*> out;
  for (const auto& r : _vfxList)
    if (engine::IsAlive(r)) out.push_back(r.Get());
  return out;
}

void VfxManager::Prune() {
  std::erase_if(_vfxList, [](const engine::Ref<engine::GameObject>& r) { return !r; });
}

}  // namespace common
