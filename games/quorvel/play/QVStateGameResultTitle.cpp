#include "games/quorvel/play/QVStateGameResultTitle.h"

#include "engine/Timers.h"
#include "games/quorvel/QVMainScene.h"
#include "games/quorvel/data/QVGameDataManager.h"
#include "games/quorvel/play/QVStateGameResult.h"

namespace quorvel {

void QVStateGameResultTitle::OnEnable() {
  QVGameDataManager* data = QVGameDataManager::Instance();
  if (QV_UIController* ui = UI()) {
    ui->InitGameResultTitleView();
    ui->ShowGameResultTitleView(IsPlaying() && data && !data->IsVoted());
  }
  _disposable.Dispose();
  _disposable = engine::rx::Timer(ShowSeconds, [] {
                  QVMainScene::ChangeState<QVStateGameResult>();
                }).AddTo(this);
}

void QVStateGameResultTitle::OnDisable() { _disposable.Dispose(); }

void QVStateGameResultTitle::HideView(QV_UIController& ui, std::function<void()> onHidden) {
  ui.HideGameResultTitleView(std::move(onHidden));
}

}  // namespace quorvel
