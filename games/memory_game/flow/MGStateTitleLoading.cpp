/*
 * Readies the memory game before its rules or play. Entering the state clears or builds the
 * record's manager, caches the background tile, names the next state and hands a filled-in
 * description to the shared loading routine of the base class. The description is a set of
 * requests, checks and callbacks, some of which read the data the others stored. Leaving sends a
 * player to the next state, while an observer first fetches the record and is placed by it.
 */
#include "games/memory_game/flow/MGStateTitleLoading.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "frame/data/ApplicationDataManager.h"
#include "frame/scenes/BackgroundManager.h"
#include "frame/bridge/FirebaseAnalytics.h"
#include "frame/data/MasterDataManager.h"
#include "frame/scenes/Template.h"
#include "frame/util/Util.h"
#include "games/memory_game/MGMainScene.h"
#include "games/memory_game/data/MGGameDataManager.h"
#include "games/memory_game/views/MGBackgroundArt.h"
#include "server/Network.h"
#include "server/NetworkManager.h"
#include "server/UserDataManager.h"

namespace memorygame {

void MGStateTitleLoading::OnEnable() {
  // The record of an earlier launch in this run must not leak into this one.
  if (MGGameDataManager* data = MGGameDataManager::Instance()) {
    data->ClearGameData();
  } else if (const auto* builder = TemplateRegistry::Find(GameDataManagerTemplate)) {
    if (engine::GameObject* manager = (*builder)(nullptr))
      common::Util::MoveGameObjectToManagerScene(manager);
  }
  // The tile is drawn only when nothing is cached under this name, so entering again with the
  // cache intact costs no drawing.
  if (BackgroundManager* background = BackgroundManager::Instance())
    if (!background->CachedTexture(BackgroundName))
      background->CacheTexture(BackgroundName, DrawBackgroundTile());
  // Set before loading runs, because Leave() reads NextState() as its destination.
  if (MGMainScene* scene = MGMainScene::Instance()) SetNextState(scene->_mgStateRuleSetting.Get());
  RunLoading(Describe());
}

TitleLoadingDescription MGStateTitleLoading::Describe() {
  TitleLoadingDescription d;
  d.downLoadKey = DownLoadKey;
  d.templateLabels = {"CommonPrefabs", "MemoryGamePrefabs"};
  d.background = BackgroundName;
  d.loadingViewTemplate = TitleLoadingViewTemplate;
  if (_loadingbar) d.bar = _loadingbar->gameObject();
  // Both lambdas copy this reference to the bar, so they depend on the bar alone and not on this
  // state.
  engine::Ref<UILoadingBar> bar = _loadingbar;
  d.playBarEnter = [bar] {
    if (bar) bar->PlayEnableAnimation();
  };
  d.playBarExit = [bar] {
    if (bar) bar->PlayDisableAnimation();
  };
  // Only the owner sets the rules, so only the owner reads the master.
  if (common::UserDataManager::IsOwner()) {
    d.requestMaster = [](ReplyCallback reply) {
      if (NetworkManager* net = NetworkManager::Instance())
        net->MemoryGameMasterGet(std::move(reply));
    };
    d.onMaster = [](const std::string& text) {
      // A reply passes only if it did not fail, a master manager exists and the stored master
      // offers at least one number of cards; a well-formed reply with an empty list returns false
      // too.
      if (Network::IsFailedReply(text)) return false;
      auto* masters = common::MasterDataManager::Instance();
      if (masters) masters->SetMemoryGameMaster(text);
      return masters && !masters->NumberOfCards().empty();
    };
  }
  engine::Ref<MGStateTitleLoading> self(this);
  d.alsoOnLoaded = [self] {
    // The background is one tile laid over the whole screen.
    if (BackgroundManager* background = BackgroundManager::Instance()) {
      background->SetBackgroundImageType(engine::ui::Image::Type::Tiled);
      background->SetBackgroundAnchorPresets(AnchorPresets::StretchAll);
    }
    if (auto* users = common::UserDataManager::Instance()) users->LoadUsersImage({});
    if (self) self->LoadAtlas(CardsAtlasAddress);
  };
  d.requestReady = [](ReplyCallback reply) {
    if (NetworkManager* net = NetworkManager::Instance()) net->MemoryGameReady(std::move(reply));
  };
  // A missing data manager counts as not ready.
  d.allReady = [] {
    MGGameDataManager* data = MGGameDataManager::Instance();
    return data && data->IsAllReadyUsers();
  };
  d.leave = [self] {
    if (self) self->Leave();
  };
  return d;
}

void MGStateTitleLoading::Leave() {
  auto* app = common::ApplicationDataManager::Instance();
  // Without an application manager the user is treated as a player.
  if (!app || !app->IsObserver()) {
    MGMainScene::ChangeState(NextState());
    return;
  }
  // An observer joins the game wherever the record is: rules, play or the result.
  NetworkManager* net = NetworkManager::Instance();
  if (!net) return;
  engine::Ref<MGStateTitleLoading> self(this);
  net->MemoryGameGetInfo([self](const std::string& reply) {
    MGGameDataManager* data = MGGameDataManager::Instance();
    MGMainScene* scene = MGMainScene::Instance();
    if (!self || !data || !scene) return;
    // The record is stored first, so that GameStateSync() runs with it in place. If that returns
    // false, the observer goes to the same next state as a player.
    data->SetMemoryGameData(reply);
    if (!scene->GameStateSync()) MGMainScene::ChangeState(self->NextState());
  });
}

}  // namespace memorygame
