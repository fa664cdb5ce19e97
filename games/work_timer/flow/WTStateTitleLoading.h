#pragma once
#include "engine/Object.h"
#include "frame/states/TitleLoadingBase.h"
#include "frame/states/TitleLoadingDescription.h"
#include "ui/anim/UILoadingBar.h"

namespace work_timer {

// The first state: the content, the master (with its stored copy), the screen's template and
// the first read of the record; then the main state, whatever the reads gave.
class WTStateTitleLoading : public TitleLoadingBase {
 public:
  static constexpr const char* DownLoadKey = "WTDownLoad";
  static constexpr const char* PrefabsLabel = "WTPrefabs";
  static constexpr const char* UITemplate = "WT_UI";

  void SetLoadingBar(UILoadingBar* bar) { _uiLoading = bar; }
  TitleLoadingDescription Describe();
  bool IsLoadCompleteSub() override;
  void PlayEndAnimation(std::function<void()> onComplete = {}) override;
  bool GameInfoLoaded() const { return _gameInfoLoaded; }

 protected:
  void OnEnable() override;

 private:
  void OnAssetsLoaded();
  void ReadGameInfo();

  engine::Ref<UILoadingBar> _uiLoading;
  bool _gameInfoLoaded = false;
};

}  // namespace work_timer
