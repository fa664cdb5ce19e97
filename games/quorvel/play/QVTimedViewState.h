#pragma once
#include "engine/Disposable.h"
#include "games/quorvel/flow/QVViewState.h"

namespace quorvel {

// A state whose view shows for ShowSeconds before the game moves on by itself.
class QVTimedViewState : public QVViewState {
 public:
  static constexpr double ShowSeconds = 2;

 protected:
  virtual void ShowView(QV_UIController& ui) = 0;
  virtual void MoveOn() = 0;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::rx::Disposable _disposable;
};

}  // namespace quorvel
