#include "games/speed/result/SPDStateGameResult.h"

#include <string>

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
#include "ui/vfx/VfxManager.h"

namespace speed {

common::ShareController* SPDStateGameResult::MakeShareController(std::function<void()> onLoaded) {
  engine::GameObject* go =
      common::AssetManager::InstantiateByName(ShareControllerTemplate, nullptr);
  common::ShareController* share = go ? go->GetComponent<common::ShareController>() : nullptr;
  if (!share) share = common::ShareController::Create(nullptr);
  if (!share) return nullptr;
  share->HideRearmost();
  engine::Ref<common::ShareController> ref(share);
  if (BackgroundManager* background = BackgroundManager::Instance())
    background->LoadAsyncTexture(ShareBackground,
                                 [ref, onLoaded](const engine::render::TexturePtr& texture) {
                                   if (!ref || !texture) return;
                                   ref->SetBackgroundTexture(texture, true);
                                   ref->SetBackgroundAnchor(AnchorPresets::StretchAll);
                                   ref->SetBackgroundImageType(engine::ui::Image::Type::Tiled);
                                   if (onLoaded) onLoaded();
                                 });
  return share;
}

void SPDStateGameResult::OnEnable() {
  SPDMainScene::ShowTable(false);
  FirebaseAnalytics::ContentView::LogFinish();
  SPDGameDataManager* data = SPDGameDataManager::Instance();
  int32_t me = common::UserDataManager::UserID();
  SPDViewTemplates::LogView("page_title", "result");
  SPDViewTemplates::LogView("rank", std::to_string(data ? data->GetRank(me) : 4));
  SPDViewTemplates::LogView("time", data ? data->GetClearTimeString(me) : "--:--");
  engine::Ref<SPDStateGameResult> self(this);
  if (!_gameResult) {
    engine::GameObject* root = UIRoots().empty() ? gameObject() : UIRoots().front();
    engine::GameObject* go = common::AssetManager::InstantiateByName(GameResultTemplate, root);
    _gameResult = go ? go->GetComponent<SPDGameResult>() : nullptr;
    if (_gameResult) {
      _gameResult->Init(
          [self](const common::ShareController::Param& request) {
            if (self) self->OnClickShare(request);
          },
          [self] {
            if (self) self->OnClickPlayAgain();
          },
          [] {
            if (auto* bridge = UnityMessageManagerWrapper::Instance())
              bridge->ShowNextContentList();
          });
      auto* app = common::ApplicationDataManager::Instance();
      if (app && app->IsObserver()) _gameResult->HideButtons();
    }
  }
  if (!_shareController)
    _shareController = MakeShareController([self] {
      if (self) self->_canShare = true;
    });
}

void SPDStateGameResult::OnDisable() {
  if (common::VfxManager* vfx = common::VfxManager::Instance()) vfx->DestroyAll();
}

void SPDStateGameResult::OnClickShare(const common::ShareController::Param& request) {
  if (!_canShare || !_shareController) {
    engine::Log::Info("can't share");
    return;
  }
  _shareController->ShareResult(request, "speed");
}

void SPDStateGameResult::OnClickPlayAgain() {
  engine::Log::Info("OnClickPlayAgain");
  if (auto* bridge = UnityMessageManagerWrapper::Instance()) bridge->ResetSession();
}

}  // namespace speed
