#include "games/quorvel/play/QVStateGameStart.h"

#include "engine/Timers.h"
#include "games/quorvel/QVMainScene.h"
#include "games/quorvel/data/QVGameDataManager.h"
#include "games/quorvel/play/QVStateGameVoting.h"

namespace quorvel {

void QVStateGameStart::OnEnable() {
  if (QV_UIController* ui = UI()) {
    ui->InitGameStartView();
    if (QVGameDataManager* data = QVGameDataManager::Instance())
      ui->SetDataGameStartView(data->GameData());
    ui->ShowGameStartView();
  }
  _disposable.Dispose();
  _disposable = engine::rx::Timer(ShowSeconds, [] {
                  QVMainScene::ChangeState<QVStateGameVoting>();
                }).AddTo(this);
}

void QVStateGameStart::OnDisable() { _disposable.Dispose(); }

void QVStateGameStart::HideView(QV_UIController& ui, std::function<void()> onHidden) {
  ui.HideGameStartView(std::move(onHidden));
}

}  // namespace quorvel
