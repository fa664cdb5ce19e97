#pragma once
#include "engine/Event.h"
#include "engine/Object.h"
#include "frame/scenes/MySceneBase.h"
#include "frame/states/StateBase.h"

namespace work_timer {

// The work timer's scene root: starts the title loading, keeps the record holder resident and
// relays the application's trips to the background.
class WTMainScene : public MySceneBase<WTMainScene> {
 public:
  // True when the application went to the background, false when it came back.
  engine::Event<bool> _onChangeBackGround;

  engine::Ref<StateBase> _wtStateTitleLoading;
  engine::Ref<StateBase> _wtStateMain;

  void OnChangeBackgroundStatus(bool isBackground) { _onChangeBackGround.Invoke(isBackground); }

 protected:
  void Start() override;
  void OnDestroy() override { _background.Disconnect(); }

 private:
  engine::Connection _background;
};

}  // namespace work_timer
