#pragma once
#include "engine/Disposable.h"
#include "games/quorvel/flow/QVViewState.h"

namespace quorvel {

// The question's number for two seconds, then the voting.
class QVStateGameStart : public QVViewState {
 public:
  static constexpr double ShowSeconds = 2;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void HideView(QV_UIController& ui, std::function<void()> onHidden) override;

 private:
  engine::rx::Disposable _disposable;
};

}  // namespace quorvel
