/*
 * Keeps the session's members, a cache of their icons by user id, and the ids of the local user
 * and the owner. The identity values sit in a service of the current world and are reached through
 * static methods, while the list and the icons belong to the instance. Queries scan the member
 * list in the order of joining and tell players from observers by is_observer. Icon loading walks
 * the same list, so only members added before LoadUsersImage is called get their icons from that
 * call.
 */
#include "server/UserDataManager.h"

#include <memory>

#include "engine/Log.h"
#include "engine/World.h"
#include "frame/util/StringUtil.h"
#include "server/NetworkManager.h"

namespace common {

UserDataManager::Identity& UserDataManager::Ids() {
  if (engine::World* w = engine::World::CurrentOrNull()) return w->Service<Identity>();
  // Outside any world there is no player: reads see the defaults, writes go nowhere.
  static Identity none;
  // Resetting on each call drops whatever an earlier caller wrote through the returned reference,
  // so a write outside a world cannot show up in a later read.
  none = Identity{};
  return none;
}

int32_t UserDataManager::UserID() { return Ids().userID; }
void UserDataManager::SetUserID(int32_t id) { Ids().userID = id; }
bool UserDataManager::IsOwner() { return Ids().isOwner; }
void UserDataManager::SetIsOwner(bool owner) { Ids().isOwner = owner; }
int32_t UserDataManager::OwnerUserID() { return Ids().ownerUserID; }
void UserDataManager::SetOwnerUserID(int32_t id) { Ids().ownerUserID = id; }

int32_t UserDataManager::UserIDWithExceptObserver() {
  return NetworkManager::IsObserver() ? OwnerUserID() : UserID();
}

// On an observer's device this holds for the owner's id and not for the observer's own, because
// the comparison goes through UserIDWithExceptObserver.
bool UserDataManager::IsMyself(int32_t userID) { return userID == UserIDWithExceptObserver(); }

bool UserDataManager::IsOwnerUserID(int32_t userID) {
  // An owner id of 0 counts as not set; without this test a userID of 0 would match the default.
  return OwnerUserID() != 0 && userID == OwnerUserID();
}

void UserDataManager::AddUsersData(SessionUser data) {
  if (GetUserData(data.user.id)) return;
  data.user.name = StringUtil::ReplaceEmoji(data.user.name, EmojiReplacement);
  _userList.push_back(std::move(data));
}

// The pointer aims into _userList, so adding another member may invalidate it; use it at once or
// copy the record.
const UserDataManager::SessionUser* UserDataManager::GetUserData(int32_t userID) const {
  for (const auto& u : _userList)
    if (u.user.id == userID) return &u;
  return nullptr;
}

std::string UserDataManager::GetPlayerName(int32_t playerId) const {
  const SessionUser* u = GetUserData(playerId);
  return u ? u->user.name : std::string();
}

// Takes the plain UserID, so an observer gets their own name here, not the owner's; the text is
// empty until the local user is in the list.
std::string UserDataManager::GetMyName() const { return GetPlayerName(UserID()); }

int UserDataManager::NumberOfPlayers() const {
  int n = 0;
  for (const auto& u : _userList) n += u.is_observer ? 0 : 1;
  return n;
}

std::vector<int32_t> UserDataManager::GetUserIDs() const {
  std::vector<int32_t> ids;
  for (const auto& u : _userList) ids.push_back(u.user.id);
  return ids;
}

std::vector<int32_t> UserDataManager::GetPlayerIDs() const {
  std::vector<int32_t> ids;
  for (const auto& u : _userList)
    if (!u.is_observer) ids.push_back(u.user.id);
  return ids;
}

std::vector<int32_t> UserDataManager::GetPlayerIDsWithoutSelf() const {
  std::vector<int32_t> ids;
  int32_t self = UserID();
  for (const auto& u : _userList)
    if (!u.is_observer && u.user.id != self) ids.push_back(u.user.id);
  return ids;
}

// Counts down one step per member, whether the icon is cached, downloaded or failed. With three
// members of whom one is cached, the count goes from 3 to 2 in the loop, and the two answers bring
// it to 0, which runs onComplete. That can happen before this method returns.
void UserDataManager::LoadUsersImage(std::function<void()> onComplete) {
  auto done = [onComplete] {
    engine::Log::Info("LoadUserImage OnComplete");
    if (onComplete) onComplete();
  };
  // Nothing to wait for: the callers only need every icon to be in.
  if (_userList.empty()) return done();
  // Shared between the callbacks because they can outlive this call, and set to the full number up
  // front so that an early answer cannot finish the count while members are still to come.
  auto remaining = std::make_shared<size_t>(_userList.size());
  auto countDown = [remaining, done] {
    // The test for zero keeps the unsigned count from wrapping round and done from running twice.
    if (*remaining > 0 && --*remaining == 0) done();
  };
  NetworkManager* net = NetworkManager::Instance();
  engine::Ref<UserDataManager> self(this);
  // Copy first: a download may answer at once.
  auto users = _userList;
  for (const auto& u : users) {
    // Without a network manager each member is counted off here, so onComplete still runs, just
    // without new icons.
    if (_userImage.count(u.user.id) || !net) {
      countDown();
      continue;
    }
    int32_t id = u.user.id;
    net->DownLoadTexture2D(u.user, [self, id, countDown](engine::render::TexturePtr texture) {
      if (texture && self) {
        auto sprite = engine::render::Sprite::FromTexture(texture);
        sprite->rect = engine::Rect{0, 0, static_cast<float>(texture->Width()),
                                    static_cast<float>(texture->Height())};
        sprite->pivot = engine::Vec2{0, 0};
        // emplace leaves an existing entry alone, so if two overlapping loads fetch the same id,
        // the first icon stays.
        self->_userImage.emplace(id, sprite);
      }
      // Counted outside the test above, so a failed download cannot hold back onComplete.
      countDown();
    });
  }
}

engine::render::SpritePtr UserDataManager::GetUserIamge(int32_t userID) const {
  auto it = _userImage.find(userID);
  return it == _userImage.end() ? nullptr : it->second;
}

void UserDataManager::LoadTexture2D(const std::string& url,
                                    std::function<void(engine::render::TexturePtr)> onComplete) {
  if (url.empty()) return;
  NetworkManager* net = NetworkManager::Instance();
  if (!net) {
    // The caller still hears back, with a null texture, so it has to check what it is given.
    if (onComplete) onComplete(nullptr);
    return;
  }
  net->DownLoadTexture2D(url, std::move(onComplete));
}

void UserDataManager::DestroyUsersImage() { _userImage.clear(); }

void UserDataManager::OnDestroy() { DestroyUsersImage(); }

}  // namespace common
