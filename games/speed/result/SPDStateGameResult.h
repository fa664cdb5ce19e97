#pragma once
#include "engine/Object.h"
#include "frame/states/StateBase.h"
#include "ui/share/ShareController.h"

namespace speed {

class SPDGameResult;

// The result: the ranking, its share picture, play again (the host resets the session) and
// the host's other games; an observer sees the ranking alone.
class SPDStateGameResult : public StateBase {
 public:
  static constexpr const char* GameResultTemplate = "SPDGameResult";
  static constexpr const char* ShareControllerTemplate = "ShareController";
  static constexpr const char* ShareBackground = "BG_11_a.png";

  SPDGameResult* GameResult() const { return _gameResult.Get(); }
  common::ShareController* Share() const { return _shareController.Get(); }
  bool CanShare() const { return _canShare; }

  void OnClickShare(const common::ShareController::Param& request);
  void OnClickPlayAgain();

  // The share composer with its rearmost layer hidden and the background tiled over it;
  // onLoaded once the background is in. Also the test scene's.
  static common::ShareController* MakeShareController(std::function<void()> onLoaded);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<SPDGameResult> _gameResult;
  engine::Ref<common::ShareController> _shareController;
  bool _canShare = false;
};

}  // namespace speed
