#pragma once
#include "engine/Disposable.h"
#include "engine/Object.h"
#include "frame/states/TitleLoadingBase.h"
#include "ui/anim/UILoadingBar.h"

namespace zorbek {

// The barrel game's first screen: the shared loading sequence, the master, and the ready
// handshake: a player reports Ready every second until the owner's record lists it, and the
// screen is left only when every listed player is ready. An observer asks for the record and
// goes where the owner is.
class ZBKStateTitleLoading : public TitleLoadingBase {
 public:
  static constexpr const char* DownLoadKey = "ZBKDownLoad";
  static constexpr const char* SoundLabel = "ZBKSounds";
  static constexpr const char* TitleLoadingViewTemplate = "ZBKTitleLoadingView";
  static constexpr double ReadySeconds = 1;
  static constexpr float ReadyShare = 0.1f;

  void SetLoadingBar(UILoadingBar* bar) { _uiLoading = bar; }
  UILoadingBar* LoadingBar() const { return _uiLoading.Get(); }
  int ReadyTicks() const { return _readyTicks; }
  bool ReadyComplete() const { return _readyComplete; }
  // A player the owner's list lacks: it loads like an observer and follows the owner.
  bool Watching() const { return _watching; }

  TitleLoadingDescription Describe();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void StartReady();
  void ReadyTick();
  void Leave();

  engine::Ref<UILoadingBar> _uiLoading;
  engine::rx::Disposable _readyTimer;
  int _readyTicks = 0;
  bool _readyComplete = false;
  bool _watching = false;
};

}  // namespace zorbek
