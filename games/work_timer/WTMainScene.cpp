/*
 * Starts the scene: enters the title loading, makes sure an empty record holder exists and passes
 * background changes on through _onChangeBackGround. WTStateMain listens to that event rather than
 * to the application's observer.
 */
#include "games/work_timer/WTMainScene.h"

#include "engine/GameObject.h"
#include "frame/bridge/ApplicationBackgroundObserver.h"
#include "frame/util/IfAlive.h"
#include "frame/states/StateManager.h"
#include "frame/scenes/Template.h"
#include "frame/util/Util.h"
#include "games/work_timer/data/WTGameDataManager.h"

namespace work_timer {

void WTMainScene::Start() {
  initState(false);
  if (StateManager* states = StateManager::Instance())
    states->ChangeState(_wtStateTitleLoading.Get(), StateManager::FadeColorType::None,
                        StateManager::FadeColorType::None, true, 0);
  // The record of an earlier launch in this run must not leak into this one.
  if (WTGameDataManager* data = WTGameDataManager::Instance()) {
    data->ClearGameData();
  } else if (const auto* builder = TemplateRegistry::Find(WTGameDataManager::Resource)) {
    // With no holder yet, one is built from its template without a parent and moved to the manager
    // scene, so that it does not go away with this scene.
    if (engine::GameObject* manager = (*builder)(nullptr))
      common::Util::MoveGameObjectToManagerScene(manager);
  }
  if (auto* observer = ApplicationBackgroundObserver::Instance())
    _background = observer->IsBackgroundObservable().Subscribe(
        common::IfAlive(this, &WTMainScene::OnChangeBackgroundStatus));
}

}  // namespace work_timer
