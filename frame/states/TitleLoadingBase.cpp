/*
 * Takes the title state from its content step to a single completion callback. LoadCore sets
 * _assetLoaded when the content is in and _loadComplete a frame later; Update then polls
 * IsLoadCompleteSub and fires _onComplete once. The loading bar runs beside this as a per-frame
 * subscription that reads _assetLoaded to change from download progress to a timed fill. Atlases
 * sit in a table owned by the current World, so states in that world share them.
 */
#include "frame/states/TitleLoadingBase.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Timers.h"
#include "engine/World.h"
#include "frame/content/ResourceLoader.h"
#include "frame/content/SpriteAtlasAsset.h"

namespace {
// Sums of frame steps fall a hair short of a whole bar.
constexpr float kFullEpsilon = 1e-4f;
}  // namespace

TitleLoadingBase::AtlasTable* TitleLoadingBase::Atlases() {
  engine::World* w = engine::World::CurrentOrNull();
  return w ? &w->Service<AtlasTable>() : nullptr;
}

void TitleLoadingBase::LoadAddressableAssets(std::function<void()> onComplete) {
  if (_described) {
    describedAssets(std::move(onComplete));
    return;
  }
  if (onComplete) onComplete();
}

void TitleLoadingBase::Init() {
  _loadComplete = false;
  _once = false;
  _assetLoaded = false;
  // A next-frame step left from an earlier run would otherwise set _loadComplete again after this
  // reset.
  _nextFrame.Dispose();
}

void TitleLoadingBase::LoadCore(std::function<void()> onLoaded, std::function<void()> onComplete) {
  _assetLoaded = false;
  engine::Ref<TitleLoadingBase> self(this);
  LoadAddressableAssets(
      [self, onLoaded = std::move(onLoaded), onComplete = std::move(onComplete)]() mutable {
        if (!self) return;
        self->_assetLoaded = true;
        if (onLoaded) onLoaded();
        // onLoaded may have destroyed the state, so it is tested again before its members are
        // touched.
        if (!self) return;
        self->_nextFrame = engine::rx::NextFrame([self, onComplete = std::move(onComplete)] {
                             if (!self) return;
                             self->_loadComplete = true;
                             if (onComplete) onComplete();
                           }).AddTo(self.Get());
      });
}

void TitleLoadingBase::Update() {
  if (_once || !_loadComplete || !IsLoadCompleteSub()) return;
  // Set before the call, so that an Init made inside the callback is not undone afterwards.
  _once = true;
  if (_onComplete) _onComplete();
}

void TitleLoadingBase::LoadAtlas(const std::string& path, std::function<void()> onComplete) {
  ResourceLoader::LoadAssetAsync<SpriteAtlasAsset>(
      path, [onComplete = std::move(onComplete)](std::shared_ptr<SpriteAtlasAsset> asset) {
        engine::Log::Info("loaded atlas:" + asset->name);
        // The key is the asset's own name, not the path; a second atlas of the same name replaces
        // the first.
        if (AtlasTable* table = Atlases()) table->atlases[asset->name] = asset->atlas;
        if (onComplete) onComplete();
      });
}

std::shared_ptr<engine::render::SpriteAtlas> TitleLoadingBase::GetAtlas(const std::string& key) {
  AtlasTable* table = Atlases();
  if (!table) return nullptr;
  auto it = table->atlases.find(key);
  return it == table->atlases.end() ? nullptr : it->second;
}

void TitleLoadingBase::StartLoadingBar(std::function<float()> downloadFraction,
                                       std::function<void()> onFull,
                                       std::function<void(float)> onProgress) {
  // Two live subscriptions would fill the bar at double speed. _progress is kept, so a caller that
  // wants an empty bar sets it to 0 first.
  StopLoadingBar();
  _barFull = false;
  engine::Ref<TitleLoadingBase> self(this);
  _loadingBar =
      engine::rx::EveryUpdate([self, downloadFraction = std::move(downloadFraction),
                               onFull = std::move(onFull), onProgress = std::move(onProgress)] {
        if (self) self->loadingBarStep(downloadFraction, onFull, onProgress);
      }).AddToDisable(this);
}

void TitleLoadingBase::StopLoadingBar() { _loadingBar.Dispose(); }

void TitleLoadingBase::loadingBarStep(const std::function<float()>& downloadFraction,
                                      const std::function<void()>& onFull,
                                      const std::function<void(float)>& onProgress) {
  if (_barFull) return;
  if (!_assetLoaded) {
    float fraction = downloadFraction ? std::clamp(downloadFraction(), 0.0f, 1.0f) : 0.0f;
    _progress = fraction * AssetLoadedProgress;
  } else {
    // Lifts a bar that lagged behind the assets to 0.5; a 0.1 s frame then adds 0.5 * 0.1 / 3,
    // about 0.017.
    _progress = std::max(_progress, AssetLoadedProgress);
    _progress +=
        (1 - AssetLoadedProgress) * static_cast<float>(engine::Time::deltaTime()) / BarFillSeconds;
    if (_progress >= 1 - kFullEpsilon) _progress = 1;
  }
  // With readyShare 0.1 the bar is held at 0.9 until selfReady holds, then needs another 0.6 s to
  // fill.
  if (_described && _description.readyShare > 0 && _description.selfReady &&
      !_description.selfReady())
    _progress = std::min(_progress, 1 - _description.readyShare);
  if (onProgress) onProgress(_progress);
  if (_progress < 1) return;
  _barFull = true;
  StopLoadingBar();
  if (onFull) onFull();
}
