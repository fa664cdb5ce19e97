/*
 * Fills and shows the question's start view, then changes to QVStateGameVoting when the base
 * class's timer calls MoveOn.
 */
#include "games/quorvel/play/QVStateGameStart.h"

#include "games/quorvel/QVMainScene.h"
#include "games/quorvel/data/QVGameDataManager.h"
#include "games/quorvel/play/QVStateGameVoting.h"

namespace quorvel {

void QVStateGameStart::ShowView(QV_UIController& ui) {
  ui.InitGameStartView();
  // Without a data manager the view shows unfilled, and the timer still moves the game on.
  if (QVGameDataManager* data = QVGameDataManager::Instance())
    ui.SetDataGameStartView(data->GameData());
  ui.ShowGameStartView();
}

void QVStateGameStart::MoveOn() { QVMainScene::ChangeState<QVStateGameVoting>(); }

void QVStateGameStart::HideView(QV_UIController& ui, std::function<void()> onHidden) {
  ui.HideGameStartView(std::move(onHidden));
}

}  // namespace quorvel
