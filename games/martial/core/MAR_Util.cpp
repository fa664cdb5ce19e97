#include "games/martial/core/MAR_Util.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/World.h"
#include "frame/data/ApplicationDataManager.h"
#include "frame/content/AssetManager.h"
#include "games/martial/core/MAR_DummyPlayerManager.h"
#include "platform/net/Url.h"
#include "platform/realtime/NetworkView.h"
#include "platform/realtime/RoomClient.h"
#include "rooms/PhotonGameDataManager.h"
#include "rooms/PhotonManager.h"
#include "rooms/PhotonUtil.h"
#include "server/NetworkTextureDownload.h"
#include "server/UserDataManager.h"

namespace martial {

using common::PhotonManager;
using common::UserDataManager;

namespace {
platform::RoomClient& Room() { return platform::RoomClient::Of(engine::World::Current()); }

const platform::RoomPlayer* RoomPlayer(int actor) {
  const platform::CurrentRoom* room = Room().Room();
  return room ? room->Player(actor) : nullptr;
}

}  // namespace

// The existence of a user data manager decides this, so after a true result the methods below use
// UserDataManager::Instance() without a null test.
bool MAR_Util::IsKestrona() { return UserDataManager::Instance() != nullptr; }

bool MAR_Util::IsPhoton() {
  // The room manager answers from this world's room client: while that is not connected (a
  // match offline, many asks a frame) the scene is not searched for the manager at all.
  engine::World* w = engine::World::CurrentOrNull();
  // Both this world's client and the manager must be ready; with no current world the answer is
  // false and callers take their offline branch.
  if (!w || !platform::RoomClient::Of(*w).IsConnectedAndReady()) return false;
  PhotonManager* manager = PhotonManager::Instance();
  return manager && manager->IsConnectedAndReady();
}

bool MAR_Util::UseNetwork() {
  MAR_Util* self = Instance();
  return self ? self->_useNetwork : true;
}

// Offline the local side counts as master, so work reserved for the master still runs.
bool MAR_Util::IsMasterClient() { return IsPhoton() ? Room().IsMasterClient() : true; }

bool MAR_Util::IsObserver() {
  if (!IsKestrona()) return false;
  common::ApplicationDataManager* app = common::ApplicationDataManager::Instance();
  return app && app->IsObserver();
}

bool MAR_Util::IsDebug() {
  common::ApplicationDataManager* app = common::ApplicationDataManager::Instance();
  if (IsKestrona() && app) return app->IsDebug();
  return true;
}

int MAR_Util::GetPlayerCount() {
  // An observer gets a count of one, even while a room holds more players.
  if (IsObserver()) return 1;
  if (IsPhoton()) {
    const platform::CurrentRoom* room = Room().Room();
    return room ? room->PlayerCount() : 0;
  }
  if (IsKestrona()) return UserDataManager::Instance()->NumberOfPlayers();
  MAR_DummyPlayerManager* dummy = MAR_DummyPlayerManager::Instance();
  return dummy ? dummy->playerCount : 0;
}

std::vector<int> MAR_Util::GetActorNumbers() {
  if (IsPhoton()) {
    common::PhotonGameDataManager* store = common::PhotonGameDataManager::Instance();
    return store ? store->GetActorNumbers() : std::vector<int>{};
  }
  // Offline there is the one actor 1, matching GetLocalActorNumber, although GetPlayerCount may
  // report more players from the user data.
  if (IsKestrona()) return {1};
  MAR_DummyPlayerManager* dummy = MAR_DummyPlayerManager::Instance();
  return dummy ? dummy->actorNumbers : std::vector<int>{};
}

int MAR_Util::GetLocalActorNumber() {
  if (IsPhoton()) return Room().LocalActorNumber();
  if (IsKestrona()) return 1;
  MAR_DummyPlayerManager* dummy = MAR_DummyPlayerManager::Instance();
  return dummy ? dummy->localActorNumber : 0;
}

std::string MAR_Util::GetPlayerNickName(int actor) {
  if (IsPhoton()) {
    const platform::RoomPlayer* player = RoomPlayer(actor);
    return player ? player->nickName : std::string();
  }
  // Offline the actor is ignored and the local user's name is returned.
  if (IsKestrona()) return UserDataManager::Instance()->GetMyName();
  MAR_DummyPlayerManager* dummy = MAR_DummyPlayerManager::Instance();
  return dummy ? dummy->NickName(actor) : std::string();
}

engine::render::SpritePtr MAR_Util::GetPlayerIcon(int actor) const {
  if (!IsKestrona() && !IsPhoton()) {
    MAR_DummyPlayerManager* dummy = MAR_DummyPlayerManager::Instance();
    return dummy ? dummy->Icon(actor) : nullptr;
  }
  if (!IsPhoton()) return GetPlayerIconByKestronaUserId(UserDataManager::UserID());
  // A downloaded icon wins over the one in the user data; without one, the Photon user id is split
  // into room and user numbers, and the user number finds the icon.
  auto cached = _actorPlayerIconDictionary.find(actor);
  if (cached != _actorPlayerIconDictionary.end()) return cached->second;
  int32_t session = 0, user = 0;
  std::string userId = GetPhotonUserId(actor);
  if (userId.empty()) return nullptr;
  common::PhotonUtil::GetKestronaGroupRoomIDAndUserIDFromPhotonUserID(userId, session, user);
  return GetPlayerIconByKestronaUserId(user);
}

std::string MAR_Util::GetPhotonUserId(int actor) {
  const platform::RoomPlayer* player = IsPhoton() ? RoomPlayer(actor) : nullptr;
  return player ? player->userId : std::string();
}

int MAR_Util::GetKestronaPlayerCount() {
  UserDataManager* users = UserDataManager::Instance();
  return users ? users->NumberOfPlayers() : 0;
}

int32_t MAR_Util::GetLocalKestronaUserId() { return UserDataManager::UserID(); }

std::vector<int32_t> MAR_Util::GetKestronaUserIds() {
  UserDataManager* users = UserDataManager::Instance();
  return users ? users->GetPlayerIDs() : std::vector<int32_t>{};
}

std::string MAR_Util::GetPlayerNickNameByKestronaUserId(int32_t userId) {
  UserDataManager* users = UserDataManager::Instance();
  return users ? users->GetPlayerName(userId) : std::string();
}

engine::render::SpritePtr MAR_Util::GetPlayerIconByKestronaUserId(int32_t userId) {
  UserDataManager* users = UserDataManager::Instance();
  return users ? users->GetUserIamge(userId) : nullptr;
}

std::string MAR_Util::GetLocalPlayerIconUrl() {
  UserDataManager* users = UserDataManager::Instance();
  const auto* me = users ? users->GetUserData(UserDataManager::UserID()) : nullptr;
  return me ? me->user.user_image : std::string();
}

// Fetches an icon into the cache under the actor number. completedAction runs whether the address
// is refused, the download gives no texture or the icon is stored. A refusal completes before this
// method returns, so the caller must be ready for that.
void MAR_Util::LoadPlayerIcon(int actor, const std::string& url,
                              std::function<void()> completedAction) {
  auto done = [completedAction] {
    if (completedAction) completedAction();
  };
  // Event 60 lets a peer name any address: only the environment's image origins are fetched.
  common::ApplicationDataManager* app = common::ApplicationDataManager::Instance();
  std::vector<std::string> origins = app ? app->ImageOrigins() : std::vector<std::string>{};
  auto parsed = platform::Url::Parse(url);
  // Origins are compared after parsing rather than as text prefixes, so an address that merely
  // begins with the same letters does not match. With no application data manager the list is
  // empty and every address is refused.
  bool allowed = parsed && parsed->IsHttp() &&
                 std::any_of(origins.begin(), origins.end(), [&](const std::string& origin) {
                   auto o = platform::Url::Parse(origin);
                   return o && o->Origin() == parsed->Origin();
                 });
  if (!allowed) {
    engine::Log::Warning("LoadPlayerIcon: address outside the image origins refused");
    done();
    return;
  }
  auto download = NetworkTextureDownload::Create();
  download->SetMaxBytes(kMaxIconBytes);
  // The origin was checked for this address alone; a followed redirect could lead to another one.
  download->SetFollowRedirects(false);
  engine::Ref<MAR_Util> self(this);
  download->Send(url, [self, actor, done](engine::render::TexturePtr texture) {
    // The component may be gone when the texture arrives, so it is reached through the Ref and
    // tested; done runs either way. A null texture leaves an icon cached earlier in place.
    if (MAR_Util* util = self.Get(); util && texture) {
      auto sprite = engine::render::Sprite::FromTexture(texture, "icon" + std::to_string(actor));
      sprite->pivot = {0, 0};
      util->_actorPlayerIconDictionary[actor] = sprite;
    }
    done();
  });
}

void MAR_Util::ClearLoadedPlayerIcons() { _actorPlayerIconDictionary.clear(); }

void MAR_Util::Init() {
  PhotonManager* manager = PhotonManager::Instance();
  // _bound is set only once a manager is found, so Init can be called again until one exists, and
  // later calls do not connect the listeners twice.
  if (!manager || _bound) return;
  _bound = true;
  _connections.push_back(manager->OnPlayerEnteredRoomListener.Connect(
      [this](const platform::RoomPlayer& p) { OnPlayerEnteredRoomListener(p); }));
  _connections.push_back(
      manager->OnPlayerLeftRoomListener.Connect([this](const platform::RoomPlayer& p) {
        engine::Log::Info("OnPlayerLeftRoom:" + p.nickName +
                          " actorNumber:" + std::to_string(p.actorNumber));
        OnPlayerLeftRoomListener(p);
      }));
  _connections.push_back(
      manager->OnJoinedLobbyListener.Connect([this] { OnJoinedLobbyListener(); }));
  _connections.push_back(manager->OnMatchingListener.Connect([this] { OnMatchingListener(); }));
  _connections.push_back(manager->OnMasterClientSwitchedListener.Connect(
      [this](const platform::RoomPlayer& p) { OnMasterClientSwitchedListener(p); }));
}

void MAR_Util::OnDestroy() {
  // The connected lambdas hold a bare this, so their connections must not outlast the component.
  _connections.clear();
  ClearLoadedPlayerIcons();
}

void MAR_Util::Connect() {
  if (PhotonManager* manager = PhotonManager::Instance()) manager->Connect();
}

void MAR_Util::StartMatching(common::Constants::MatchingGameResult recentGameResult) {
  using common::Constants;
  // Runs before the manager test, so the listener hears of the start even when there is no manager
  // to match with.
  OnStartMatchingListener();
  PhotonManager* manager = PhotonManager::Instance();
  if (!manager) return;
  // Of the keys that end in a player's actor number, only its barrier flag and the user id
  // the rooms layer keeps are its own to write.
  manager->SetRoomPropertyRule(true, {kOpenPropertyPrefix}, {kOwnPropertyPrefix, "userid_"});
  common::ApplicationDataManager* app = common::ApplicationDataManager::Instance();
  // Versus asks for exactly two players, and only the owner's call passes the other ids and the
  // recent result. A friend match asks for one up to the known player count, and its starter
  // passes None as the result.
  if (app && app->IsVersusMode()) {
    if (UserDataManager::IsOwner())
      manager->StartMatching(2, 2, Constants::MatchingMode::Versus,
                             common::PhotonUtil::GetPlayerIDsWithoutSelf(), recentGameResult);
    else
      manager->StartMatchingExceptOwner(2, 2, Constants::MatchingMode::Versus);
    return;
  }
  int players = GetKestronaPlayerCount();
  if (!IsKestrona() || UserDataManager::IsOwner())
    manager->StartMatching(1, players, Constants::MatchingMode::Friend, {},
                           Constants::MatchingGameResult::None);
  else
    manager->StartMatchingExceptOwner(1, players, Constants::MatchingMode::Friend);
}

void MAR_Util::CancelMatching() {
  if (PhotonManager* manager = PhotonManager::Instance()) manager->CancelMatching();
}

void MAR_Util::NetworkReady() {
  if (!UseNetwork() || !IsKestrona()) return;
  PhotonManager* manager = PhotonManager::Instance();
  common::PhotonGameDataManager* store = common::PhotonGameDataManager::Instance();
  if (manager && store) manager->Ready(store->CurrentUserId());
}

bool MAR_Util::IsAllReadyUsers() {
  // With networking off or no user data there is nobody to wait for, so the answer is true; a
  // missing store also counts as ready and does not hold the game up.
  if (!UseNetwork() || !IsKestrona()) return true;
  common::PhotonGameDataManager* store = common::PhotonGameDataManager::Instance();
  return !store || store->IsAllReadyUsers();
}

engine::GameObject* MAR_Util::InstantiateObject(const std::string& templateName,
                                                engine::GameObject* parent, engine::Vec2 position,
                                                platform::RoomValue::Array data) {
  // In a room the object is made through the room client, and a client that is not master gets
  // null. parent is used only in the local branch, data only in the room branch.
  if (IsPhoton() && Room().InRoom()) {
    if (!Room().IsMasterClient()) {
      engine::Log::Warning("Instantiate " + templateName +
                           ": only the master creates room objects");
      return nullptr;
    }
    return Room().InstantiateRoomObject(templateName, {position.x, position.y, 0}, {0, 0, 0},
                                        std::move(data));
  }
  engine::GameObject* object = common::AssetManager::InstantiateByName(templateName, parent);
  if (!object) return nullptr;
  // Locally made objects take their view ids from a counter that moves on once per object with a
  // view, so objects made one after another get different ids.
  if (auto* view = object->GetComponent<platform::NetworkView>()) view->SetViewId(_manualViewId++);
  object->transform().SetPosition({position.x, position.y, 0});
  return object;
}

}  // namespace martial
