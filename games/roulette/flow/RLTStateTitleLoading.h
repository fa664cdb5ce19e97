#pragma once
#include <vector>

#include "engine/Object.h"
#include "frame/FontAssetType.h"
#include "frame/TitleLoadingBase.h"
#if __has_include("frame/TitleLoadingDescription.h")
#define RLT_DESCRIBED_LOADING 1
#else
#include <functional>
#include <string>
using ReplyCallback = std::function<void(const std::string&)>;
// Interim: the fields of the shared loading description this state fills.
struct TitleLoadingDescription {
  std::string downLoadKey;
  std::vector<common::FontAssetType> fonts;
  std::vector<std::string> templateLabels;
  engine::Ref<engine::GameObject> bar;
  std::function<void()> playBarEnter, playBarExit;
  std::function<void(ReplyCallback)> requestMaster;
  std::function<bool(const std::string&)> onMaster;
  std::function<void()> alsoOnLoaded, leave;
};
#endif
#include "ui/anim/UILoadingBar.h"

class UIAnimation;

namespace roulette {

// The roulette's first state: the base's loading sequence (download, fonts, templates, the
// colour master as the game's master), the logo and how to play while the bar fills, then
// first contact with the owner: the owner announces its record, a guest asks for it.
class RLTStateTitleLoading : public TitleLoadingBase {
 public:
  static constexpr const char* DownLoadKey = "RLTDownLoad";
  static constexpr const char* ColorMasterAddress = "RLTColorData";

  void SetLoadingBar(UILoadingBar* bar) { _uiLoading = bar; }
  UILoadingBar* LoadingBar() const { return _uiLoading.Get(); }
  engine::GameObject* HowToPlay() const { return _howToPlay.Get(); }

  TitleLoadingDescription Describe();

 protected:
  void OnEnable() override;
#ifndef RLT_DESCRIBED_LOADING
  bool IsLoadCompleteSub() override;
  bool _masterLoaded = false;
#endif
  void OnDisable() override;

 private:
  void ShowViews();
  void Finish();

  engine::Ref<UILoadingBar> _uiLoading;
  engine::Ref<engine::GameObject> _howToPlay;
  engine::Ref<engine::GameObject> _logo;
};

}  // namespace roulette
