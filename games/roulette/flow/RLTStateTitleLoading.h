#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Object.h"
#include "frame/TitleLoadingBase.h"
#include "ui/anim/UILoadingBar.h"

namespace common {
class DownLoader;
}

namespace roulette {

// The roulette's first state: downloads the content, loads the colour master, shows the logo
// and how to play while the bar fills, then makes first contact with the owner: the owner
// announces its record, a guest asks for it.
class RLTStateTitleLoading : public TitleLoadingBase {
 public:
  static constexpr const char* DownLoadKey = "RLTDownLoad";
  static constexpr const char* ColorMasterAddress = "RLTColorData";

  void SetLoadingBar(UILoadingBar* bar) { _uiLoading = bar; }
  UILoadingBar* LoadingBar() const { return _uiLoading.Get(); }
  engine::GameObject* HowToPlay() const { return _howToPlay.Get(); }
  bool MasterLoaded() const { return _masterLoaded; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnStartAnimationComplete() override;
  bool IsLoadCompleteSub() override;
  void LoadAddressableAssets(std::function<void()> onComplete) override;

 private:
  void LoadAssets(std::function<void()> onComplete);
  void ShowViews();
  void ShowProgress(float progress);
  void Finish();

  engine::Ref<UILoadingBar> _uiLoading;
  engine::Ref<engine::GameObject> _howToPlay;
  engine::Ref<engine::GameObject> _logo;
  std::shared_ptr<common::DownLoader> _downLoader;
  engine::Connection _downLoaded;
  bool _masterLoaded = false;
};

}  // namespace roulette
