#pragma once
#include "engine/Object.h"
#include "frame/states/TitleLoadingBase.h"
#include "ui/anim/UILoadingBar.h"

namespace roulette {

// The roulette's first state: the base's loading sequence (download, fonts, templates, and
// the colour master as the game's master), the logo and how to play while the bar fills, then
// first contact with the owner: the owner announces its record, a guest asks for it.
class RLTStateTitleLoading : public TitleLoadingBase {
 public:
  static constexpr const char* DownLoadKey = "RLTDownLoad";
  static constexpr const char* ColorMasterAddress = "RLTColorData";
  static constexpr const char* BackgroundName = "BG_16_a.png";

  void SetLoadingBar(UILoadingBar* bar) { _uiLoading = bar; }
  UILoadingBar* LoadingBar() const { return _uiLoading.Get(); }
  engine::GameObject* HowToPlay() const { return _howToPlay.Get(); }

  TitleLoadingDescription Describe();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowViews();
  void Finish();

  engine::Ref<UILoadingBar> _uiLoading;
  engine::Ref<engine::GameObject> _howToPlay;
  engine::Ref<engine::GameObject> _logo;
};

}  // namespace roulette
