/*
 * Shows the turn order while a timed bar fills, then changes to the play state. Enabling builds
 * the order view from the ready list and starts the timer; disabling stops the timer and destroys
 * the view, so each visit starts with a new one. Without a slider no timer is started, and this
 * state does not move on by itself.
 */
#include "games/memory_game/flow/MGStateGameLoading.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Timers.h"
#include "frame/content/AssetManager.h"
#include "frame/bridge/UnityMessageManagerWrapper.h"
#include "games/memory_game/MGMainScene.h"
#include "games/memory_game/data/MGGameDataManager.h"
#include "games/memory_game/views/MGPlayerOrder.h"
#include "games/memory_game/views/MGViewTemplates.h"

namespace memorygame {

void MGStateGameLoading::OnEnable() {
  UnityMessageManagerWrapper::SendLogEvent("memorygame_view",
                                           {FirebaseAnalyticsEvent::Param("page_title", "order")});
  engine::GameObject* root = UIRoots().empty() ? gameObject() : UIRoots().front();
  if (_playerOrder) engine::Destroy(_playerOrder->gameObject());
  engine::GameObject* go =
      common::AssetManager::InstantiateByName(MGViewTemplates::PlayerOrder, root);
  _playerOrder = go ? go->GetComponent<MGPlayerOrder>() : nullptr;
  MGGameDataManager* data = MGGameDataManager::Instance();
  if (_playerOrder && data) _playerOrder->Init(data->ReadyUserIDs());
  if (!_loadingbar) {
    engine::Log::Warning("loadingbar is null");
    return;
  }
  _loadingbar->SetValue(_loadingbar->minValue());
  // The tick tests this reference, so it does nothing once the state is gone.
  engine::Ref<MGStateGameLoading> self(this);
  _obs.Dispose();
  _obs = engine::rx::Interval(StepSeconds, [self](int64_t) {
           if (!self || !self->_loadingbar) return;
           engine::ui::Slider* bar = self->_loadingbar.Get();
           // On a slider from 0 to 1 each tick adds 1/30, so the bar is full after 30 ticks, about
           // 3 seconds.
           bar->SetValue(bar->value() + bar->maxValue() / Steps);
           // Thirty rounded additions can end just short of the maximum; the tolerance keeps that
           // from costing another tick.
           if (bar->value() < bar->maxValue() - 1e-4f) return;
           // The timer is stopped before the change, so no later tick can ask for it again.
           self->_obs.Dispose();
           if (MGMainScene* scene = MGMainScene::Instance())
             MGMainScene::ChangeState(scene->_mgStateGameMain.Get());
         }).AddTo(this);
}

void MGStateGameLoading::OnDisable() {
  _obs.Dispose();
  if (_playerOrder) engine::Destroy(_playerOrder->gameObject());
  _playerOrder.Reset();
}

}  // namespace memorygame
