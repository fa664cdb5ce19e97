/*
 * Declares the state for the end of a game, which owns both the result view and the controller
 * that shares it.
 */
#pragma once
#include "engine/Object.h"
#include "frame/states/StateBase.h"
#include "ui/share/ShareController.h"

namespace drawing_quiz {

class DQResultView;

// The final ranking of drawings: share it, and the owner starts again.
class DQStateGameResult : public StateBase {
 public:
  static constexpr const char* ShareBackground = "BG_17_a.png";

  void OnClickShare(common::ShareController::Param param);
  void OnClickPlayAgain();
  void FireBaseEvent();
  static void FireBaseEventShare();

  DQResultView* ResultView() const { return _gameResult.Get(); }
  common::ShareController* Share() const { return _shareController.Get(); }
  bool CanShare() const { return _canShare; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // Null between a disable and the next enable.
  engine::Ref<DQResultView> _gameResult;
  engine::Ref<common::ShareController> _shareController;
  // Turns true when the share background arrives and is not reset on disable, so a re-enabled
  // state can share at once.
  bool _canShare = false;
};

}  // namespace drawing_quiz
