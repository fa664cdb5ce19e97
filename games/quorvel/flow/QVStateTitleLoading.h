#pragma once
#include "engine/Object.h"
#include "frame/states/TitleLoadingBase.h"
#include "ui/anim/UILoadingBar.h"

namespace quorvel {

// The game's first state: the shared loading sequence with the game's UI, master and ready;
// an observer does not wait for the others.
class QVStateTitleLoading : public TitleLoadingBase {
 public:
  static constexpr const char* DownLoadKey = "QVDownLoad";
  static constexpr const char* BackgroundName = "BG_23_a.png";

  void SetLoadingBar(UILoadingBar* bar) { _uiLoading = bar; }
  UILoadingBar* LoadingBar() const { return _uiLoading.Get(); }
  TitleLoadingDescription Describe();

 protected:
  void OnEnable() override;
  void PlayEndAnimation(std::function<void()> onComplete) override;

 private:
  void ShowUI();

  engine::Ref<UILoadingBar> _uiLoading;
};

}  // namespace quorvel
