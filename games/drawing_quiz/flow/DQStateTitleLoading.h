#pragma once
#include "engine/Object.h"
#include "frame/states/TitleLoadingBase.h"
#include "frame/states/TitleLoadingDescription.h"
#include "ui/anim/UILoadingBar.h"

namespace drawing_quiz {

// The game's first state: downloads and loads the content, fetches the master, reports this
// client ready once the bar is full and waits until every player is ready (an observer does
// not wait); then the resync reads the game.
class DQStateTitleLoading : public TitleLoadingBase {
 public:
  static constexpr const char* DownLoadKey = "DQDownLoad";
  static constexpr const char* BackgroundName = "BG_17_a.png";
  static constexpr const char* TitleLoadingViewTemplate = "DQTitleLoadingView";
  // Master replies that do not read as a master before the dummy master is used.
  static constexpr int MasterTriesBeforeDummy = 3;

  void SetLoadingBar(UILoadingBar* bar) { _uiLoading = bar; }
  UILoadingBar* LoadingBar() const { return _uiLoading.Get(); }
  TitleLoadingDescription Describe();

 protected:
  void OnEnable() override;

 private:
  engine::Ref<UILoadingBar> _uiLoading;
  int _masterTries = 0;
};

}  // namespace drawing_quiz
