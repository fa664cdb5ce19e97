#pragma once
#include <functional>

#include "engine/Object.h"
#include "frame/data/ApplicationDataManager.h"
#include "frame/states/StateBase.h"
#include "games/quorvel/ui/QV_UIController.h"
#include "server/UserDataManager.h"

namespace quorvel {

// A state of the game that shows its view through the UI controller: when the state ends, its
// view hides first and the base end animation follows.
class QVViewState : public StateBase {
 public:
  static QV_UIController* UI() { return QV_UIController::Instance(); }
  static bool IsObserver() {
    auto* app = common::ApplicationDataManager::Instance();
    return app && app->IsObserver();
  }
  static bool IsPlaying() { return !IsObserver(); }
  static bool IsOwner() { return common::UserDataManager::IsOwner(); }

 protected:
  // Hides the state's view through the controller and then calls onHidden.
  virtual void HideView(QV_UIController& ui, std::function<void()> onHidden) = 0;

  void PlayEndAnimation(std::function<void()> onComplete) override {
    engine::Ref<QVViewState> self(this);
    auto done = [self, onComplete] {
      if (self)
        self->StateBase::PlayEndAnimation(onComplete);
      else if (onComplete)
        onComplete();
    };
    QV_UIController* ui = UI();
    if (!ui || !ui->HasUI()) {
      done();
      return;
    }
    HideView(*ui, done);
  }
};

}  // namespace quorvel
