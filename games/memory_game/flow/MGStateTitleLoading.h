#pragma once
#include "engine/Object.h"
#include "frame/states/TitleLoadingBase.h"
#include "frame/states/TitleLoadingDescription.h"
#include "ui/anim/UILoadingBar.h"

namespace memorygame {

// The game's first state: the content and the cards atlas, the master (the owner alone needs
// it), the users' pictures, and the ready handshake; an observer then joins wherever the
// record is.
class MGStateTitleLoading : public TitleLoadingBase {
 public:
  static constexpr const char* DownLoadKey = "MGDownLoad";
  static constexpr const char* BackgroundName = "BG.png";
  static constexpr const char* TitleLoadingViewTemplate = "MGTitleLoading";
  static constexpr const char* GameDataManagerTemplate = "Resident/GameData/MGGameDataManager";
  static constexpr const char* CardsAtlasAddress = "Atlas/CardsAtlas";

  void SetLoadingBar(UILoadingBar* bar) { _loadingbar = bar; }
  UILoadingBar* LoadingBar() const { return _loadingbar.Get(); }
  TitleLoadingDescription Describe();

 protected:
  void OnEnable() override;

 private:
  void Leave();

  engine::Ref<UILoadingBar> _loadingbar;
};

}  // namespace memorygame
