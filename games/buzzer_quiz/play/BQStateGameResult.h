#pragma once
#include "engine/Object.h"
#include "frame/states/StateBase.h"
#include "games/buzzer_quiz/play/BQGameResult.h"
#include "games/buzzer_quiz/play/BQReportToast.h"

namespace common {
class ShareController;
}

namespace buzzer_quiz {

// The final ranking: sharing for every participant, play-again for the room owner.
class BQStateGameResult : public StateBase {
 public:
  static constexpr const char* ShareBackground = "BG_16_a.png";

  void OnClickPlayAgain();
  void OnClickShare(const BQGameResult::ShareRequest& request);

  BQGameResult* GameResult() const { return _gameResult.Get(); }
  common::ShareController* Share() const { return _shareController.Get(); }
  bool CanShare() const { return _canShare; }
  // Where a desktop share put the picture, shown once it is saved; null before.
  BQReportToast* ShareToast() const { return _shareToast.Get(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void FireBaseEvent();
  void FireBaseEventShare();
  void OnShareComplete();

  engine::Ref<BQGameResult> _gameResult;
  engine::Ref<common::ShareController> _shareController;
  engine::Ref<BQReportToast> _shareToast;
  bool _canShare = false;
};

}  // namespace buzzer_quiz
