/*
 * Runs the result screen: on entry it hides the table, logs the outcome and creates the ranking
 * and the share composer if they do not exist yet. Both are kept when the state is left, so a
 * later entry reuses them. Sharing stays closed until the composer reports its background loaded.
 */
#include "games/speed/result/SPDStateGameResult.h"

#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "frame/data/ApplicationDataManager.h"
#include "frame/content/AssetManager.h"
#include "frame/scenes/BackgroundManager.h"
#include "frame/bridge/FirebaseAnalytics.h"
#include "frame/bridge/UnityMessageManagerWrapper.h"
#include "games/speed/SPDMainScene.h"
#include "games/speed/data/SPDGameDataManager.h"
#include "games/speed/result/SPDGameResult.h"
#include "games/speed/views/SPDViewTemplates.h"
#include "server/UserDataManager.h"
#include "ui/share/ResultShare.h"
#include "ui/vfx/VfxManager.h"

namespace speed {

common::ShareController* SPDStateGameResult::MakeShareController(std::function<void()> onLoaded) {
  // The composer can be null, and callers must check for it. onLoaded may be empty, as the test
  // state passes it.
  common::ShareController* share = common::MakeResultShare(ShareBackground, std::move(onLoaded));
  if (share) share->HideRearmost();
  return share;
}

void SPDStateGameResult::OnEnable() {
  SPDMainScene::ShowTable(false);
  FirebaseAnalytics::ContentView::LogFinish();
  SPDGameDataManager* data = SPDGameDataManager::Instance();
  int32_t me = common::UserDataManager::UserID();
  SPDViewTemplates::LogView("page_title", "result");
  // Without a data manager the log gets rank 4 and the time "--:--" in place of real values.
  SPDViewTemplates::LogView("rank", std::to_string(data ? data->GetRank(me) : 4));
  SPDViewTemplates::LogView("time", data ? data->GetClearTimeString(me) : "--:--");
  // Created once; a second entry that built it again would stack another ranking under the same
  // root.
  if (!_gameResult) {
    engine::GameObject* root = UIRoots().empty() ? gameObject() : UIRoots().front();
    engine::GameObject* go = common::AssetManager::InstantiateByName(GameResultTemplate, root);
    _gameResult = go ? go->GetComponent<SPDGameResult>() : nullptr;
    if (_gameResult) common::InitResultButtons(this, *_gameResult, &SPDGameResult::HideButtons);
  }
  engine::Ref<SPDStateGameResult> self(this);
  // The load may end after this state has gone, so the callback goes through a Ref. Once set,
  // _canShare stays true, matching the composer that is kept with it.
  if (!_shareController)
    _shareController = MakeShareController([self] {
      if (self) self->_canShare = true;
    });
}

void SPDStateGameResult::OnDisable() {
  // Clears the effects held by the shared manager, not just those of this state.
  if (common::VfxManager* vfx = common::VfxManager::Instance()) vfx->DestroyAll();
}

void SPDStateGameResult::OnClickShare(const common::ShareController::Param& request) {
  // Both conditions are needed: the composer can exist while its background is still loading. A
  // click that comes too early is logged and dropped, not queued.
  if (!_canShare || !_shareController) {
    engine::Log::Info("can't share");
    return;
  }
  _shareController->ShareResult(request, "speed");
}

void SPDStateGameResult::OnClickPlayAgain() {
  engine::Log::Info("OnClickPlayAgain");
  // Changes no state here; the next step is up to the host.
  if (auto* bridge = UnityMessageManagerWrapper::Instance()) bridge->ResetSession();
}

}  // namespace speed
