#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/Disposable.h"
#include "engine/Object.h"
#include "engine/render/Sprite.h"
#include "frame/StateBase.h"

// The first state of every game: downloads and loads the game's content while the title shows,
// then fires its completion once, on the first frame on which loading is done and the game's
// own test passes.
class TitleLoadingBase : public StateBase {
 public:
  // The loading bar's share for the assets; the rest fills in BarFillSeconds once they are in.
  static constexpr float AssetLoadedProgress = 0.5f;
  static constexpr float BarFillSeconds = 3.0f;

  StateBase* NextState() const { return _nextState.Get(); }
  void SetNextState(StateBase* state) { _nextState = state; }
  const std::function<void()>& OnComplete() const { return _onComplete; }
  void SetOnComplete(std::function<void()> onComplete) { _onComplete = std::move(onComplete); }

  // The game's completion test.
  virtual bool IsLoadCompleteSub() { return true; }
  // The game's content-loading step; must call onComplete once when done.
  virtual void LoadAddressableAssets(std::function<void()> onComplete);

  // Resets the sequence so that it can run again when the state is entered again.
  void Init();
  // Runs the content-loading step, then onLoaded at once and onComplete on the next frame.
  void LoadCore(std::function<void()> onLoaded, std::function<void()> onComplete);
  void LoadAtlas(const std::string& path, std::function<void()> onComplete = {});
  // The atlas loaded under `key` in this run, or null.
  static std::shared_ptr<engine::render::SpriteAtlas> GetAtlas(const std::string& key);

  bool AssetLoaded() const { return _assetLoaded; }
  bool LoadComplete() const { return _loadComplete; }
  bool Completed() const { return _once; }

  // The loading bar, 0..1. Each frame: while the assets load, the download's completed
  // fraction times the asset share; then the rest fills in BarFillSeconds. On the first frame
  // the bar is full, onFull runs once (the game sends "ready" there) and the step ends.
  void StartLoadingBar(std::function<float()> downloadFraction, std::function<void()> onFull = {},
                       std::function<void(float)> onProgress = {});
  void StopLoadingBar();
  float Progress() const { return _progress; }
  void SetProgress(float progress) { _progress = progress; }
  bool IsBarFull() const { return _barFull; }

 protected:
  // The per-frame step: fires the completion once when loading is done and the test passes.
  void Update() override;

  engine::Ref<StateBase> _nextState;
  bool _loadComplete = false;
  bool _once = false;
  bool _assetLoaded = false;
  std::function<void()> _onComplete;

 private:
  struct AtlasTable {
    std::map<std::string, std::shared_ptr<engine::render::SpriteAtlas>> atlases;
  };
  static AtlasTable* Atlases();
  void loadingBarStep(const std::function<float()>& downloadFraction,
                      const std::function<void()>& onFull,
                      const std::function<void(float)>& onProgress);

  float _progress = 0;
  bool _barFull = false;
  engine::rx::Disposable _loadingBar;
  engine::rx::Disposable _nextFrame;
};
