/*
 * Puts the turn order view on screen and, when that view calls back, moves on to the next state.
 * The view lives only while this state is enabled: OnEnable builds it from the record and
 * OnDisable destroys it.
 */
#include "games/zorbek/flow/ZBKStateGamePrepare.h"

#include <string>

#include "engine/GameObject.h"
#include "frame/content/AssetManager.h"
#include "frame/scenes/BackgroundManager.h"
#include "games/zorbek/ZBKMainScene.h"
#include "games/zorbek/data/ZBKGameDataManager.h"
#include "games/zorbek/views/ZBKPrepareView.h"

namespace zorbek {

void ZBKStateGamePrepare::DestroyView() {
  if (_prepareView) engine::Destroy(_prepareView->gameObject());
  _prepareView = nullptr;
}

void ZBKStateGamePrepare::OnEnable() {
  // Clears a view left from an earlier entry, so two cannot lie on top of each other.
  DestroyView();
  auto roots = UIRoots();
  engine::GameObject* go = common::AssetManager::InstantiateByName(
      PrepareViewTemplate, roots.empty() ? nullptr : roots.front());
  _prepareView = go ? go->GetComponent<ZBKPrepareView>() : nullptr;
  ZBKGameDataManager* data = ZBKGameDataManager::Instance();
  if (_prepareView && data) {
    const ZBKGameData& record = data->Data();
    // The callback captures nothing and looks up scene and data when it runs, so the mode is the
    // one valid at that moment.
    _prepareView->Init(record.GameMode(), record.Order(), [] {
      ZBKMainScene* scene = ZBKMainScene::Instance();
      ZBKGameDataManager* data = ZBKGameDataManager::Instance();
      if (!scene || !data) return;
      if (data->Data().GameMode() == Constants::GameMode::SelectMode)
        ZBKMainScene::Change(scene->_zbkStateThemeSelect.Get());
      else
        ZBKMainScene::Change(scene->_zbkStateGameMain.Get(), ZBKMainScene::Fade::Black);
    });
  }
  if (auto* background = BackgroundManager::Instance())
    background->ShowBackground(std::string(Constants::GAME_BG));
}

void ZBKStateGamePrepare::OnDisable() { DestroyView(); }

}  // namespace zorbek
