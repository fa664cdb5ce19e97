#pragma once
#include <functional>
#include <memory>

#include "engine/Disposable.h"
#include "engine/Object.h"
#include "frame/states/TitleLoadingBase.h"

namespace common {
class DownLoader;
}

namespace martial {

class MAR_UILoadingBar;

// Martial's first screen: downloads and loads the content with a progress bar, reads the mode
// and rule tables, makes the sound manager, then opens the game screen once the bar has run
// to its end.
class MARStateTitleLoading : public TitleLoadingBase {
 public:
  static constexpr const char* PreloadKey = "MARPreload";
  static constexpr const char* DownLoadKey = "MARDownLoad";
  static constexpr const char* PrefabsLabel = "MARPrefabs";
  static constexpr float BarFillPerSecond = 0.5f;  // of the rest: 2 s after the assets

  bool IsLoadCompleteSub() override;
  void LoadAddressableAssets(std::function<void()> onComplete) override;

  engine::Ref<MAR_UILoadingBar> _uiLoadingbar;
  float _progress = 0;
  bool _uiloadingCompleted = false;

  // One progress step of dt seconds (the per-frame step).
  void ProgressStep(float dt);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void LoadMain(std::function<void()> onComplete);
  void LoadLabels(std::function<void()> onComplete);

  std::shared_ptr<common::DownLoader> _downLoader;
  engine::rx::Disposable _obs;
};

}  // namespace martial
