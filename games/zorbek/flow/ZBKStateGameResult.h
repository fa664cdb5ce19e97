#pragma once
#include "engine/Object.h"
#include "frame/states/StateBase.h"
#include "ui/share/ShareController.h"

namespace zorbek {

class ZBKResultView;
class ZBKShareController;

// The end of a round: the loser (and the theme in the theme modes), the share picture, and the
// owner's play-again, which restarts the round for everybody while two or more players are left.
class ZBKStateGameResult : public StateBase {
 public:
  ZBKResultView* ResultView() const { return _resultView.Get(); }
  ZBKShareController* Share() const { return _shareController.Get(); }

  void OnClickPlayAgain();
  void OnClickShare(const common::ShareController::Param& request);
  void FireBaseEvent();
  void FireBaseEventShare();
  void DestroyUIObject();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnStartAnimationComplete() override;

 private:
  engine::Ref<ZBKResultView> _resultView;
  engine::Ref<ZBKShareController> _shareController;
};

}  // namespace zorbek
