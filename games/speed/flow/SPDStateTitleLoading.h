#pragma once
#include "engine/Object.h"
#include "frame/states/TitleLoadingBase.h"
#include "frame/states/TitleLoadingDescription.h"
#include "ui/anim/UILoadingBar.h"

namespace speed {

// The first state: the content, the card atlas, the master, the users' pictures and the
// ready handshake; an observer then joins wherever the record is.
class SPDStateTitleLoading : public TitleLoadingBase {
 public:
  static constexpr const char* DownLoadKey = "SPDDownLoad";
  static constexpr const char* BackgroundName = "BG_11_a.png";
  static constexpr const char* TitleLoadingTemplate = "SPDTitleLoading";
  static constexpr const char* CardsAtlasAddress = "Atlas/CommonCardsAtlas";
  static constexpr const char* CardsAtlas = "CommonCardsAtlas";

  void SetLoadingBar(UILoadingBar* bar) { _uiLoading = bar; }
  UILoadingBar* LoadingBar() const { return _uiLoading.Get(); }
  TitleLoadingDescription Describe();

 protected:
  void OnEnable() override;

 private:
  void Leave();

  engine::Ref<UILoadingBar> _uiLoading;
};

}  // namespace speed
