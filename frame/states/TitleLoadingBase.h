#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/Disposable.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/render/Sprite.h"
#include "frame/util/IfAlive.h"
#include "frame/states/StateBase.h"
#include "frame/states/TitleLoadingDescription.h"

namespace common {
class DownLoader;
}
class TitleLoadingViewBase;

// The first state of every game: downloads and loads the game's content while the title shows,
// then fires its completion once, on the first frame on which loading is done and the game's
// own test passes. A game describes its loading (frame/TitleLoadingDescription.h) and calls
// RunLoading when its state is switched on; the base runs the whole sequence.
class TitleLoadingBase : public StateBase {
 public:
  // The loading bar's share for the assets; the rest fills in BarFillSeconds once they are in.
  static constexpr float AssetLoadedProgress = 0.5f;
  static constexpr float BarFillSeconds = 3.0f;

  StateBase* NextState() const { return _nextState.Get(); }
  void SetNextState(StateBase* state) { _nextState = state; }
  const std::function<void()>& OnComplete() const { return _onComplete; }
  void SetOnComplete(std::function<void()> onComplete) { _onComplete = std::move(onComplete); }

  // A failed master or "ready" reply is asked again this late.
  static constexpr double RetrySeconds = 2;

  // The game's completion test; with a description: bar full, assets and master loaded, and
  // every player ready (or this run an observer).
  virtual bool IsLoadCompleteSub();
  // The game's content-loading step; must call onComplete once when done.
  virtual void LoadAddressableAssets(std::function<void()> onComplete);

  // Resets the sequence so that it can run again when the state is entered again.
  void Init();
  // Runs the described sequence: Init, download, fonts, labels, then the background and the
  // loading view, the master request, the bar, "ready" once it is full, and the completion.
  void RunLoading(TitleLoadingDescription description);
  // Once "ready" has gone out, sends it again: after a reconnect its push may have been lost.
  void SendReadyAgain();
  bool MasterLoaded() const { return _masterLoaded; }
  int ReadyRequests() const { return _readyRequests; }
  TitleLoadingViewBase* LoadingView() const { return _loadingView.Get(); }
  const TitleLoadingDescription* Description() const {
    return _described ? &_description : nullptr;
  }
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
  // With a description: the bar's show animation, the leave animations of the view's title
  // and the bar, and the end of everything the sequence started when the state goes.
  void OnStartAnimationComplete() override;
  void PlayEndAnimation(std::function<void()> onComplete) override;
  void OnDisable() override;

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

  template <class F>
  auto IfAliveThis(F f) {
    return common::IfAlive(this, std::move(f));
  }
  // The described sequence (TitleLoadingSequence.cpp).
  void describedAssets(std::function<void()> onComplete);
  void loadByLabel(size_t index, std::function<void()> onComplete);
  void describedLoaded();
  void describedComplete();
  void requestMaster();
  void describedBarFull();
  void sendReady();
  void retryLater(const char* warning, void (TitleLoadingBase::*step)());
  void showProgress(float progress);
  void setBarActive(bool active);

  TitleLoadingDescription _description;
  bool _described = false;
  bool _masterLoaded = false;
  bool _readyDone = false;
  int _readyRequests = 0;
  std::shared_ptr<common::DownLoader> _downLoader;
  engine::Connection _downLoaded;
  engine::Ref<TitleLoadingViewBase> _loadingView;
  engine::rx::CompositeDisposable _retries;

  float _progress = 0;
  bool _barFull = false;
  engine::rx::Disposable _loadingBar;
  engine::rx::Disposable _nextFrame;
};
