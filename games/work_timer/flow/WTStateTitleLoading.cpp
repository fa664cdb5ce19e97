/*
 * Supplies this game's part of the loading sequence that TitleLoadingBase runs. Describe hands
 * over the hooks for the master request, its reply, the loaded assets and the move to WTStateMain.
 * The reply to the master request starts the read of the timer record, and loading counts as
 * complete only when the base is done and that read has ended, well or badly.
 */
#include "games/work_timer/flow/WTStateTitleLoading.h"

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "frame/content/AssetManager.h"
#include "frame/scenes/BackgroundManager.h"
#include "frame/util/IfAlive.h"
#include "frame/states/StateManager.h"
#include "frame/scenes/Template.h"
#include "frame/util/Util.h"
#include "games/work_timer/WTMainScene.h"
#include "games/work_timer/data/WTGameDataManager.h"
#include "games/work_timer/data/WTMasterData.h"
#include "games/work_timer/flow/WTStateMain.h"
#include "games/work_timer/views/WTBackgroundArt.h"
#include "games/work_timer/views/WT_UIController.h"
#include "server/Network.h"
#include "server/NetworkManager.h"
#include "server/UserDataManager.h"

namespace work_timer {

void WTStateTitleLoading::OnEnable() {
  // Reset before the sequence starts, so that entering this state again waits for a new read.
  _gameInfoLoaded = false;
  CacheBackgrounds();
  RunLoading(Describe());
}

TitleLoadingDescription WTStateTitleLoading::Describe() {
  TitleLoadingDescription d;
  d.downLoadKey = DownLoadKey;
  d.templateLabels = {"CommonPrefabs", PrefabsLabel};
  if (_uiLoading) d.bar = _uiLoading->gameObject();
  // The hooks hold references and check them when called, since the bar or this state may be gone
  // by then.
  engine::Ref<UILoadingBar> bar = _uiLoading;
  d.playBarEnter = [bar] {
    if (bar) bar->PlayEnableAnimation();
  };
  d.playBarExit = [bar] {
    if (bar) bar->PlayDisableAnimation();
  };
  d.requestMaster = [](ReplyCallback reply) {
    auto* masters = common::WTMasterDataManager::Instance();
    NetworkManager* net = NetworkManager::Instance();
    // Without a network the request is answered at once with an empty text, so the sequence is not
    // left waiting.
    if (!net) return reply("");
    // The version in use goes with the request, which lets the server answer that its master is
    // not modified.
    net->WorkTimerMasterGet(masters ? masters->Version() : 0, std::move(reply));
  };
  engine::Ref<WTStateTitleLoading> self(this);
  d.onMaster = [self](const std::string& text) {
    engine::Log::Info("receiveData:" + text);
    auto* masters = common::WTMasterDataManager::Instance();
    // A failed reply is passed on as an empty text, which makes the manager turn to the stored
    // copy.
    if (masters) masters->SetMasterData(Network::IsFailedReply(text) ? std::string() : text);
    if (WTGameDataManager* data = WTGameDataManager::Instance(); data && masters) {
      // The default lengths must be in place before ReadGameInfo, so that a record from the server
      // can replace them and not the other way round.
      data->MutableGameData().work_time = masters->DefaultWorkTime();
      data->MutableGameData().rest_time = masters->DefaultRestTime();
    }
    // Called after a failed master too: without this read _gameInfoLoaded would stay false and the
    // loading would never complete.
    if (self) self->ReadGameInfo();
    // A failed master still lets the game start on the master in use.
    return true;
  };
  d.alsoOnLoaded = [self] {
    if (self) self->OnAssetsLoaded();
  };
  d.leave = [] {
    engine::Log::Info("OnCompleteきてる");
    WTMainScene::Goto<WTStateMain>();
  };
  return d;
}

void WTStateTitleLoading::OnAssetsLoaded() {
  if (auto* background = BackgroundManager::Instance())
    background->ShowBackground(BackgroundWork, false);
  // The master manager is built only when none exists; without one, onMaster could not keep the
  // reply.
  if (!common::WTMasterDataManager::Instance())
    if (const auto* builder = TemplateRegistry::Find(common::WTMasterDataManager::Template))
      if (engine::GameObject* manager = (*builder)(nullptr))
        common::Util::MoveGameObjectToManagerScene(manager);
  if (auto* users = common::UserDataManager::Instance()) users->LoadUsersImage({});
  WT_UIController* controller = WT_UIController::Instance();
  common::AssetManager* assets = common::AssetManager::Instance();
  TemplatePtr ui = assets ? assets->GetAssetByName(UITemplate) : nullptr;
  // The UI is instantiated only for a controller that has none, so coming here again does not
  // build a second one.
  if (controller && !controller->UI() && ui) controller->Init(ui->Instantiate());
  if (controller) controller->ShowTitleLoading();
}

void WTStateTitleLoading::ReadGameInfo() {
  NetworkManager* net = NetworkManager::Instance();
  if (!net) {
    // There is nothing to wait for, so the read counts as ended.
    _gameInfoLoaded = true;
    return;
  }
  net->WorkTimerGetInfo(
      common::IfAlive(this, [](WTStateTitleLoading& self, const std::shared_ptr<Network>& result) {
        if (result && result->ResultCode() == Network::NetworkResultCode::Success) {
          engine::Log::Info("GameData:" + result->DataAsText());
          if (WTGameDataManager* data = WTGameDataManager::Instance())
            data->SetGameData(result->DataAsText());
        }
        // Set after a failure as well; the main state then starts with the record as it stands.
        self._gameInfoLoaded = true;
      }));
}

bool WTStateTitleLoading::IsLoadCompleteSub() {
  // The base check is called first and on its own, so it runs even while the timer record is still
  // awaited.
  bool done = TitleLoadingBase::IsLoadCompleteSub();
  return done && _gameInfoLoaded;
}

// The title view is hidden first and the base's end animation follows from its callback, or at
// once without a controller.
void WTStateTitleLoading::PlayEndAnimation(std::function<void()> onComplete) {
  if (_uiLoading && _uiLoading->gameObject()->ActiveInHierarchy())
    _uiLoading->PlayDisableAnimation();
  engine::Ref<WTStateTitleLoading> self(this);
  // If this state is gone by then, onComplete is called directly so that the caller still hears
  // the end. The callback is moved out, so this function is good for one call.
  auto end = [self, onComplete = std::move(onComplete)]() mutable {
    if (self)
      self->StateBase::PlayEndAnimation(std::move(onComplete));
    else if (onComplete)
      onComplete();
  };
  if (WT_UIController* controller = WT_UIController::Instance())
    controller->HideTitleLoading(std::move(end));
  else
    end();
}

}  // namespace work_timer
