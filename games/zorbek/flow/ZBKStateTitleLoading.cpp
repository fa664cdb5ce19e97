/*
 * Describes the loading sequence to the base class and adds this game's ready handshake to it.
 * RunLoading works from the callbacks set in Describe: the master's reply starts the handshake,
 * ReadyTick ends it by setting _readyComplete, and allReady and leave read that flag and _watching
 * to decide when and how to move on. A player changes to the next state directly, while an
 * observer or watcher first asks for the game record. One timer serves both the Ready reports and
 * the record requests, so they never run side by side.
 */
#include "games/zorbek/flow/ZBKStateTitleLoading.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Timers.h"
#include "frame/bridge/FirebaseAnalytics.h"
#include "frame/content/ResourceLoader.h"
#include "frame/data/ApplicationDataManager.h"
#include "frame/scenes/BackgroundManager.h"
#include "frame/util/Util.h"
#include "games/zorbek/ZBKMainScene.h"
#include "games/zorbek/data/ZBKGameDataManager.h"
#include "games/zorbek/data/ZBKMasterDataManager.h"
#include "games/zorbek/net/ZBKNetworkWrapper.h"
#include "server/Network.h"
#include "server/NetworkManager.h"
#include "server/UserDataManager.h"
#include "ui/audio/AudioManager.h"

namespace zorbek {

namespace {
bool IsObserver() {
  auto* app = common::ApplicationDataManager::Instance();
  return app && app->IsObserver();
}

ZBKMasterDataManager* MakeMaster(const std::string& assetText) {
  // An existing master is reused as it stands: the asset text is then ignored and the default
  // volumes are not set a second time.
  if (ZBKMasterDataManager* master = ZBKMasterDataManager::Instance()) return master;
  auto* go = engine::GameObject::Create(ZBKMasterDataManager::TemplateName);
  auto* master = go->AddComponent<ZBKMasterDataManager>();
  master->_master = ZBKMaster(ZBKMasterData::FromAssetJson(assetText));
  common::Util::MoveGameObjectToManagerScene(go);
  if (auto* audio = common::AudioManager::Instance()) {
    audio->SetDefaultBgmVolume(master->DefaultBgmVolume());
    audio->SetDefaultSfxVolume(master->DefaultSfxVolume());
  }
  return master;
}
}  // namespace

void ZBKStateTitleLoading::OnEnable() {
  _readyTicks = 0;
  _readyComplete = false;
  _watching = false;
  if (ZBKMainScene* scene = ZBKMainScene::Instance())
    SetNextState(scene->_zbkStateRuleSetting.Get());
  RunLoading(Describe());
}

void ZBKStateTitleLoading::OnDisable() {
  TitleLoadingBase::OnDisable();
  // Ends whichever use of the timer is running, the Ready reports or the record requests.
  _readyTimer.Dispose();
}

TitleLoadingDescription ZBKStateTitleLoading::Describe() {
  TitleLoadingDescription d;
  d.downLoadKey = DownLoadKey;
  d.templateLabels = {"CommonPrefabs", "ZBKPrefabs"};
  d.soundLabel = SoundLabel;
  d.onSounds = common::AudioManager::SetLabelToSimplePlayer;
  d.background = std::string(Constants::TITLE_BG);
  d.loadingViewTemplate = TitleLoadingViewTemplate;
  if (_uiLoading) _uiLoading->DescribeIn(d);
  d.requestMaster = [](ReplyCallback reply) {
    // The settings asset first (volumes, hole layouts), then the server's genres and themes.
    auto ask = [reply](const std::string& assetText) {
      ZBKMasterDataManager* master = MakeMaster(assetText);
      // Empty text stands for "no new data", as it does in onMaster. This runs before Version() is
      // read, so the request carries the version held after it.
      master->SetMasterData("");
      NetworkManager* net = NetworkManager::Instance();
      // The empty reply still has to be sent: the loading sequence waits for one.
      if (!net) {
        reply(std::string());
        return;
      }
      net->ZBKMasterGet(master->Version(), reply);
    };
    // A missing asset and a failed load both go on with empty text, so the server is asked in
    // either case.
    ResourceLoader::LoadAssetAsync<TextAsset>(
        ZBKMasterDataManager::AssetName,
        [ask](std::shared_ptr<TextAsset> asset) { ask(asset ? asset->text : std::string()); },
        [ask] { ask(std::string()); });
  };
  engine::Ref<ZBKStateTitleLoading> self(this);
  // A failed request keeps the stored master; loading goes on.
  d.onMaster = [self](const std::string& text) {
    if (ZBKMasterDataManager* master = ZBKMasterDataManager::Instance())
      master->SetMasterData(Network::IsFailedReply(text) ? std::string() : text);
    if (!self) return true;
    // An observer never reports Ready and is complete at once. A player starts reporting only
    // here, after the master has been handled, whether or not the request succeeded.
    if (IsObserver())
      self->_readyComplete = true;
    else
      self->StartReady();
    return true;
  };
  d.alsoOnLoaded = [] {
    if (auto* users = common::UserDataManager::Instance()) users->LoadUsersImage({});
    if (auto* background = BackgroundManager::Instance())
      background->LoadAsyncTexture(std::string(Constants::GAME_BG));
  };
  // The bar's last tenth is this client's own readiness.
  d.readyShare = ReadyShare;
  d.selfReady = [self] { return self && self->_readyComplete; };
  // Ready goes on its own timer; the shared one-shot has nothing to send.
  d.allReady = [self] {
    // Observers and watchers are held only by their own readiness. A player also waits until the
    // record shows all users ready.
    if (IsObserver() || (self && self->_watching)) return self && self->_readyComplete;
    ZBKGameDataManager* data = ZBKGameDataManager::Instance();
    return self && self->_readyComplete && data && data->IsAllReadyUsers();
  };
  d.leave = [self] {
    if (self) self->Leave();
  };
  return d;
}

void ZBKStateTitleLoading::StartReady() {
  // Drops an earlier timer so that two never report at once. The new one ticks immediately and
  // then once every ReadySeconds.
  _readyTimer.Dispose();
  engine::Ref<ZBKStateTitleLoading> self(this);
  _readyTimer = engine::rx::Timer(0, ReadySeconds, [self](int64_t) {
                  if (self) self->ReadyTick();
                }).AddTo(this);
}

void ZBKStateTitleLoading::ReadyTick() {
  ZBKGameDataManager* data = ZBKGameDataManager::Instance();
  if (!data) return;
  // Asked before sending: a Ready that got lost is covered by the next tick, and the reports stop
  // at the first tick that finds this player in the record.
  if (data->IsReadyYourself()) {
    _readyTimer.Dispose();
    _readyComplete = true;
    return;
  }
  // The owner's list was made without this player: Ready would never count, and every
  // client would wait for it. It watches instead, as an observer does.
  const auto& listed = data->Data().user_ids;
  // A missing or empty list means the owner has not made one yet, so the player keeps reporting;
  // only a filled list without this user turns it into a watcher.
  if (listed && !listed->empty() && data->IsLeaveUser(common::UserDataManager::UserID())) {
    engine::Log::Warning("not in the owner's player list: watching");
    _readyTimer.Dispose();
    _watching = true;
    _readyComplete = true;
    return;
  }
  // Gathered for the log alone; the separator is skipped before the first name, giving "A, B" for
  // two players.
  std::string names;
  if (auto* users = common::UserDataManager::Instance())
    for (int32_t id : data->NotReadyUsers())
      names += (names.empty() ? "" : ", ") + users->GetPlayerName(id);
  engine::Log::Info("準備完了していないユーザ:" + names);
  ++_readyTicks;
  engine::Log::Info("Ready購読:" + std::to_string(_readyTicks) + "回");
  ZBKNetworkWrapper::Ready(common::UserDataManager::UserID());
  FirebaseAnalytics::ContentView::LogSendReady();
}

void ZBKStateTitleLoading::Leave() {
  if (!IsObserver() && !_watching) {
    ZBKMainScene::Change(NextState());
    return;
  }
  ZBKMainScene* scene = ZBKMainScene::Instance();
  if (!scene) return;
  engine::Ref<ZBKStateTitleLoading> self(this);
  // Set before the timer starts, because the first request leaves at once and its answer needs
  // this action in place. The action also stops the repeats before it changes state.
  scene->_audienceStateSyncAction = [self] {
    if (!self) return;
    self->_readyTimer.Dispose();
    ZBKMainScene::Change(self->NextState());
  };
  // The owner may not be listening yet: ask again each second until the answer arrives.
  _readyTimer.Dispose();
  _readyTimer = engine::rx::Timer(0, ReadySeconds, [](int64_t) {
                  ZBKNetworkWrapper::RequestGameData(common::UserDataManager::UserID());
                }).AddTo(this);
}

}  // namespace zorbek
