#pragma once
#include "engine/Disposable.h"
#include "engine/Object.h"
#include "frame/states/StateBase.h"

namespace buzzer_quiz {

class BQGameStartView;

// The 4-second intro card of every question; it also prepares the icon bar and takes the
// snapshot that the question's toasts compare with.
class BQStateGameStart : public StateBase {
 public:
  static constexpr double IntroSeconds = 4.0;

  BQGameStartView* GameStartView() const { return _gameStartView.Get(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<BQGameStartView> _gameStartView;
  engine::rx::Disposable _disposable;
};

}  // namespace buzzer_quiz
