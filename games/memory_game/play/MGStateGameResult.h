#pragma once
#include "engine/Object.h"
#include "engine/render/Texture.h"
#include "frame/states/StateBase.h"
#include "ui/share/ShareController.h"

namespace memorygame {

class MGGameResult;

// The result: the ranking, the share picture, play again (a new session from the host) and
// the host's other games.
class MGStateGameResult : public StateBase {
 public:
  static constexpr const char* ShareControllerTemplate = "ShareController";
  static constexpr const char* ShareBackground = "BG.png";
  // The share picture's rearmost colour.
  static constexpr engine::Color ReamostColor{87 / 255.f, 212 / 255.f, 239 / 255.f, 1};

  MGGameResult* GameResult() const { return _gameResult.Get(); }
  common::ShareController* Share() const { return _shareController.Get(); }
  bool CanShare() const { return _canShare; }

  void OnClickShare(const common::ShareController::Param& request);
  void OnClickPlayAgain();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<MGGameResult> _gameResult;
  engine::Ref<common::ShareController> _shareController;
  bool _canShare = false;
};

}  // namespace memorygame
