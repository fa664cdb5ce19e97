#pragma once
#include "engine/Disposable.h"
#include "games/quorvel/flow/QVViewState.h"

namespace quorvel {

// "The results" for two seconds, with the unanswered note for a member whose vote did not
// count; then the round result.
class QVStateGameResultTitle : public QVViewState {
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
