#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Disposable.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "frame/TitleLoadingBase.h"
#include "ui/anim/UILoadingBar.h"

namespace common {
class DownLoader;
}

namespace buzzer_quiz {

class BQTitleLoadingView;

// The game's first state: downloads and loads the content, fetches the master record, reports
// this client ready once the bar is full and waits until every player is ready.
class BQStateTitleLoading : public TitleLoadingBase {
 public:
  static constexpr const char* DownLoadKey = "BQDownLoad";
  static constexpr const char* BackgroundName = "BG_16_a.png";
  static constexpr const char* TitleLoadingViewTemplate = "BQTitleLoadingView";
  // A master reply that offers nothing, or a "ready" that failed, is asked again this late.
  static constexpr double MasterRetrySeconds = 2;
  static constexpr double ReadyRetrySeconds = 2;

  // The progress bar, set by the scene builder.
  void SetLoadingBar(UILoadingBar* bar) { _uiLoading = bar; }
  UILoadingBar* LoadingBar() const { return _uiLoading.Get(); }
  BQTitleLoadingView* TitleLoadingView() const { return _titleLoadingView.Get(); }
  bool MasterLoaded() const { return _masterLoaded; }
  int ReadyRequests() const { return _readyRequests; }

  bool IsLoadCompleteSub() override;
  void LoadAddressableAssets(std::function<void()> onComplete) override;
  void OnStartAnimationComplete() override;
  void PlayEndAnimation(std::function<void()> onComplete) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void LoadAssets(std::function<void()> onComplete);
  void OnLoaded();
  void OnLoadComplete();
  void RequestMaster();
  void OnMasterReply(const std::string& text);
  void OnBarFull();
  void SendReady();
  void Leave();
  void ShowProgress(float progress);
  void SetBarActive(bool active);

  engine::Ref<UILoadingBar> _uiLoading;
  engine::Ref<BQTitleLoadingView> _titleLoadingView;
  std::shared_ptr<common::DownLoader> _downLoader;
  engine::Connection _downLoaded;
  engine::rx::CompositeDisposable _retries;
  bool _masterLoaded = false;
  bool _readyDone = false;
  int _readyRequests = 0;
};

}  // namespace buzzer_quiz
