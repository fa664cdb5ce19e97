/*
 * Puts a turn-order strip under the root, draws the current game record on it and redraws it on
 * later record updates, until DestroyUIObject cuts the connection and destroys the strip.
 */
#include "games/zorbek/views/ZBKOrderViewManager.h"

#include "engine/GameObject.h"
#include "frame/content/AssetManager.h"
#include "frame/util/IfAlive.h"
#include "games/zorbek/data/ZBKGameDataManager.h"
#include "games/zorbek/views/ZBKOrderView.h"

namespace zorbek {

void ZBKOrderViewManager::Init(bool) {
  // Calling Init again thus replaces the old strip and its subscription instead of adding a second
  // one.
  DestroyUIObject();
  engine::GameObject* go =
      common::AssetManager::InstantiateByName(ZBKOrderView::TemplateName, _orderViewRoot.Get());
  _zbkOrderView = go ? go->GetComponent<ZBKOrderView>() : nullptr;
  ZBKGameDataManager* data = ZBKGameDataManager::Instance();
  if (!_zbkOrderView || !data) return;
  _zbkOrderView->UIUpdate(data->Data());
  engine::Ref<ZBKOrderView> view = _zbkOrderView;
  _update = data->UpdateGameDataListener().Connect([view](const ZBKGameData& record) {
    if (view) view->UIUpdate(record);
  });
}

void ZBKOrderViewManager::DestroyUIObject() {
  _update.Disconnect();
  if (_zbkOrderView) engine::Destroy(_zbkOrderView->gameObject());
  _zbkOrderView = nullptr;
}

void ZBKOrderViewManager::OnDestroy() { DestroyUIObject(); }

}  // namespace zorbek
