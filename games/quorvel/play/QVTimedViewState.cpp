/*
 * Shows the subclass's view on enable and starts a timer for its MoveOn; disabling the state first
 * cancels it. The timer runs even without a UI.
 */
#include "games/quorvel/play/QVTimedViewState.h"

#include "engine/Timers.h"
#include "frame/util/IfAlive.h"

namespace quorvel {

void QVTimedViewState::OnEnable() {
  if (QV_UIController* ui = UI()) ShowView(*ui);
  _disposable.Dispose();
  _disposable =
      engine::rx::Timer(ShowSeconds,
                        common::IfAlive(this, [](QVTimedViewState& self) { self.MoveOn(); }))
          .AddTo(this);
}

void QVTimedViewState::OnDisable() { _disposable.Dispose(); }

}  // namespace quorvel
