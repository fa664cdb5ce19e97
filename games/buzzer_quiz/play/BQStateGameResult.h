#pragma once
#include "engine/Object.h"
#include "frame/StateBase.h"
#include "games/buzzer_quiz/play/BQGameResult.h"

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

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void FireBaseEvent();
  void FireBaseEventShare();

  engine::Ref<BQGameResult> _gameResult;
  engine::Ref<common::ShareController> _shareController;
  bool _canShare = false;
};

}  // namespace buzzer_quiz
