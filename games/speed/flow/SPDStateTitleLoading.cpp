/*
 * Describes the loading of the game as a set of keys and callbacks, hands it to the base class and
 * then chooses where to go. Describe only fills in the description; RunLoading in the base class
 * works through it. Leave is the exit: a participant goes on to the rules, while an observer first
 * fetches the record and joins at the point it has reached.
 */
#include "games/speed/flow/SPDStateTitleLoading.h"

#include <string>

#include "frame/data/ApplicationDataManager.h"
#include "frame/scenes/BackgroundManager.h"
#include "frame/data/MasterDataManager.h"
#include "games/speed/SPDMainScene.h"
#include "games/speed/cards/SPDCardViewProvider.h"
#include "games/speed/data/SPDGameDataManager.h"
#include "games/speed/data/SPDMasterManager.h"
#include "games/speed/views/SPDViewTemplates.h"
#include "server/Network.h"
#include "server/NetworkManager.h"
#include "server/UserDataManager.h"

namespace speed {

void SPDStateTitleLoading::OnEnable() {
  SPDMainScene::ShowTable(false);
  // The tile is drawn only when the cache has none, so coming back to this state does not draw it
  // again.
  if (BackgroundManager* background = BackgroundManager::Instance())
    if (!background->CachedTexture(BackgroundName))
      background->CacheTexture(BackgroundName, SPDViewTemplates::DrawBackgroundTile());
  // Set before loading starts, because Leave reads NextState when it is done.
  if (SPDMainScene* scene = SPDMainScene::Instance())
    SetNextState(scene->_spdStateRuleSetting.Get());
  RunLoading(Describe());
}

// Starts nothing by itself. The callbacks look up the managers when they run, not here, so a
// manager that appears or goes away in between is handled.
TitleLoadingDescription SPDStateTitleLoading::Describe() {
  TitleLoadingDescription d;
  d.downLoadKey = DownLoadKey;
  d.templateLabels = {"CommonPrefabs", "SPDPrefabs"};
  d.background = BackgroundName;
  d.loadingViewTemplate = TitleLoadingTemplate;
  if (_uiLoading) d.bar = _uiLoading->gameObject();
  // The bar's callbacks capture this copy instead of the state, so they depend on the bar alone.
  engine::Ref<UILoadingBar> bar = _uiLoading;
  d.playBarEnter = [bar] {
    if (bar) bar->PlayEnableAnimation();
  };
  d.playBarExit = [bar] {
    if (bar) bar->PlayDisableAnimation();
  };
  d.requestMaster = [](ReplyCallback reply) {
    if (NetworkManager* net = NetworkManager::Instance()) net->SpeedMasterGet(std::move(reply));
  };
  d.onMaster = [](const std::string& text) {
    if (auto* masters = common::MasterDataManager::Instance())
      masters->GetMasterManager<SPDMasterManager>().SetData(text);
    // An unusable reply leaves the built-in master: the game can go on with it.
    return true;
  };
  engine::Ref<SPDStateTitleLoading> self(this);
  d.alsoOnLoaded = [self] {
    if (BackgroundManager* background = BackgroundManager::Instance()) {
      background->SetBackgroundImageType(engine::ui::Image::Type::Tiled);
      background->SetBackgroundAnchorPresets(AnchorPresets::StretchAll);
    }
    if (auto* users = common::UserDataManager::Instance()) users->LoadUsersImage({});
    // The card provider is initialised inside the atlas callback because GetAtlas can only supply
    // the atlas once it has been loaded.
    if (self)
      self->LoadAtlas(CardsAtlasAddress, [] {
        if (SPDCardViewProvider* provider = SPDCardViewProvider::Instance())
          provider->Initialize(TitleLoadingBase::GetAtlas(CardsAtlas));
      });
  };
  d.requestReady = [](ReplyCallback reply) {
    if (NetworkManager* net = NetworkManager::Instance()) net->SpeedReady(std::move(reply));
  };
  // Not ready as long as there is no data manager to ask.
  d.allReady = [] {
    SPDGameDataManager* data = SPDGameDataManager::Instance();
    return data && data->IsAllReadyUsers();
  };
  d.leave = [self] {
    if (self) self->Leave();
  };
  return d;
}

void SPDStateTitleLoading::Leave() {
  auto* app = common::ApplicationDataManager::Instance();
  // Without an ApplicationDataManager the device is treated as a participant.
  if (!app || !app->IsObserver()) {
    SPDMainScene::ChangeState(NextState());
    return;
  }
  NetworkManager* net = NetworkManager::Instance();
  if (!net) return;
  engine::Ref<SPDStateTitleLoading> self(this);
  net->SpeedGetInfo([self](const std::string& reply) {
    // The managers are looked up again because the scene may have been left while the request was
    // under way.
    SPDGameDataManager* data = SPDGameDataManager::Instance();
    SPDMainScene* scene = SPDMainScene::Instance();
    if (!self || !data || !scene) return;
    // The result is not checked: a reply that is unreadable or no newer than the held record
    // leaves that record in place, and the sync goes by it.
    data->SetSpeedData(reply);
    // Has to follow the merge so that the sync sees the fetched record. The rule screen is entered
    // only when the sync returns false.
    if (!scene->GameStateSync()) SPDMainScene::ChangeState(self->NextState());
  });
}

}  // namespace speed
