/*
 * Supplies this game's parts of the loading sequence that the base class runs: what to load, how
 * to ask for the questions, what to show and when everybody is ready. OnEnable first prepares the
 * question holder and the background, then hands over the description. Its callbacks look the
 * managers up when they run, so they work with whatever exists at that moment. The sequence leaves
 * to the sync state, and the end animation hides the title view before the base's own one follows.
 */
#include "games/quorvel/flow/QVStateTitleLoading.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "frame/content/AssetManager.h"
#include "frame/scenes/BackgroundManager.h"
#include "frame/bridge/FirebaseAnalytics.h"
#include "frame/scenes/Template.h"
#include "frame/util/Util.h"
#include "games/quorvel/QVMainScene.h"
#include "games/quorvel/data/QVGameDataManager.h"
#include "games/quorvel/flow/QVStateGameSync.h"
#include "games/quorvel/master/QVMasterDataManager.h"
#include "games/quorvel/ui/QV_UIController.h"
#include "games/quorvel/views/QVBackgroundArt.h"
#include "games/quorvel/views/QVViewTemplates.h"
#include "server/NetworkManager.h"
#include "server/UserDataManager.h"

namespace quorvel {

void QVStateTitleLoading::OnEnable() {
  // Built only when there is none, so entering the state again keeps the existing holder and its
  // questions. It is created without a parent and then moved to the manager scene.
  if (!common::QVMasterDataManager::Instance())
    if (const auto* builder = TemplateRegistry::Find(QVMainScene::MasterDataManagerTemplate))
      if (engine::GameObject* manager = (*builder)(nullptr))
        common::Util::MoveGameObjectToManagerScene(manager);
  // The description carries only the background's name, so the texture has to be in the cache
  // before RunLoading. A cached one is not drawn again.
  if (BackgroundManager* background = BackgroundManager::Instance())
    if (!background->CachedTexture(BackgroundName))
      background->CacheTexture(BackgroundName, DrawBackground());
  RunLoading(Describe());
}

TitleLoadingDescription QVStateTitleLoading::Describe() {
  TitleLoadingDescription d;
  d.downLoadKey = DownLoadKey;
  d.templateLabels = {"CommonPrefabs", "QVPrefabs"};
  d.background = BackgroundName;
  if (_uiLoading) _uiLoading->DescribeIn(d);
  d.requestMaster = [](ReplyCallback reply) {
    auto* masters = common::QVMasterDataManager::Instance();
    NetworkManager* net = NetworkManager::Instance();
    if (!net) return;
    // The stored copy first, so that the version asked for is the one kept.
    if (masters) masters->SetMasterData("");
    // Without a manager the version sent is 0, the number the packaged questions also carry.
    net->QuorvelMasterGet(masters ? masters->Version() : 0, std::move(reply));
  };
  d.onMaster = [](const std::string& text) {
    engine::Log::Info("master json:" + text);
    if (auto* masters = common::QVMasterDataManager::Instance()) masters->SetMasterData(text);
    // True whatever the text held. A master that QVMaster refuses leaves the questions in use as
    // they were.
    return true;
  };
  engine::Ref<QVStateTitleLoading> self(this);
  d.alsoOnLoaded = [self] {
    // The drawn background is stretched over the screen rather than shown at its own size.
    if (BackgroundManager* background = BackgroundManager::Instance())
      background->SetBackgroundAnchorPresets(AnchorPresets::StretchAll);
    // The UI is made from a template by name, so this waits until loading is done. The user images
    // below are requested even if the state is gone.
    if (self) self->ShowUI();
    if (auto* users = common::UserDataManager::Instance()) users->LoadUsersImage({});
  };
  d.requestReady = [](ReplyCallback reply) {
    if (QV_UIController* ui = QV_UIController::Instance()) ui->ShowWaitPlayerText();
    if (NetworkManager* net = NetworkManager::Instance()) net->QuorvelReady(std::move(reply));
  };
  // No manager counts as not ready.
  d.allReady = [] {
    QVGameDataManager* data = QVGameDataManager::Instance();
    return data && data->IsAllReadyUsers();
  };
  d.leave = [] { QVMainScene::ChangeState<QVStateGameSync>(); };
  return d;
}

// Instantiates the UI only if the controller has none; otherwise Init gets null and the existing
// UI is used again, so a second visit does not add another.
void QVStateTitleLoading::ShowUI() {
  QV_UIController* controller = QV_UIController::Instance();
  if (!controller) return;
  if (!controller->HasUI()) {
    controller->Init(
        common::AssetManager::InstantiateByName(std::string(QVViewTemplates::UI), nullptr));
  } else {
    controller->Init(nullptr);
  }
  controller->ShowTitleLoading();
}

// The qualified call to TitleLoadingBase avoids virtual dispatch, which would come straight back
// here. If the state is gone when the view has been hidden, onComplete is still called, so whoever
// waits for the end is not left hanging.
void QVStateTitleLoading::PlayEndAnimation(std::function<void()> onComplete) {
  engine::Ref<QVStateTitleLoading> self(this);
  auto done = [self, onComplete] {
    if (self)
      self->TitleLoadingBase::PlayEndAnimation(onComplete);
    else if (onComplete)
      onComplete();
  };
  QV_UIController* controller = QV_UIController::Instance();
  // With no view to hide, the base animation starts at once.
  if (!controller || !controller->HasUI() || !controller->UI()->TitleLoadingView()) {
    done();
    return;
  }
  controller->HideTitleLoading(done);
}

}  // namespace quorvel
