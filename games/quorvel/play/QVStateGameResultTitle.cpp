/*
 * Shows the results title, then changes to QVStateGameResult when the base class's timer calls
 * MoveOn.
 */
#include "games/quorvel/play/QVStateGameResultTitle.h"

#include "games/quorvel/QVMainScene.h"
#include "games/quorvel/data/QVGameDataManager.h"
#include "games/quorvel/play/QVStateGameResult.h"

namespace quorvel {

void QVStateGameResultTitle::ShowView(QV_UIController& ui) {
  QVGameDataManager* data = QVGameDataManager::Instance();
  ui.InitGameResultTitleView();
  // The voted flag is raised for an accepted vote with a nonzero id, so an accepted vote of 0
  // still brings up the note.
  ui.ShowGameResultTitleView(IsPlaying() && data && !data->IsVoted());
}

void QVStateGameResultTitle::MoveOn() { QVMainScene::ChangeState<QVStateGameResult>(); }

void QVStateGameResultTitle::HideView(QV_UIController& ui, std::function<void()> onHidden) {
  ui.HideGameResultTitleView(std::move(onHidden));
}

}  // namespace quorvel
