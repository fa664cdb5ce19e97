#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "frame/bridge/KestronaChatRoomSessionData.h"
#include "frame/scenes/SingletonMonoBehaviour.h"

namespace common {

// Who is in the session: the local user, the owner, the members with their names and icons.
// The identity values are per player (per world), readable without the instance.
// Resident in "ManagerScene".
class UserDataManager : public SingletonMonoBehaviour<UserDataManager> {
 public:
  using SessionUser = KestronaChatRoomSessionData::SessionUser;

  static int32_t UserID();
  static void SetUserID(int32_t id);
  static bool IsOwner();
  static void SetIsOwner(bool owner);
  static int32_t OwnerUserID();
  static void SetOwnerUserID(int32_t id);
  // The owner's id on an observer's device, else the local user's id.
  static int32_t UserIDWithExceptObserver();
  static bool IsMyself(int32_t userID);
  static bool IsOwnerUserID(int32_t userID);

  bool IsOwnerWithdrawal() const { return _isOwnerWithdrawal; }
  void SetIsOwnerWithdrawal(bool v) { _isOwnerWithdrawal = v; }

  const std::vector<SessionUser>& UserList() const { return _userList; }
  // Keeps the first record of an id; a new one gets its name's emoji replaced by "□".
  void AddUsersData(SessionUser data);
  const SessionUser* GetUserData(int32_t userID) const;
  std::string GetPlayerName(int32_t playerId) const;
  std::string GetMyName() const;
  int NumberOfUsers() const { return static_cast<int>(_userList.size()); }
  int NumberOfPlayers() const;
  std::vector<int32_t> GetUserIDs() const;
  std::vector<int32_t> GetPlayerIDs() const;
  std::vector<int32_t> GetPlayerIDsWithoutSelf() const;

  // Downloads every icon not cached yet; onComplete runs once, after the last answer.
  void LoadUsersImage(std::function<void()> onComplete);
  engine::render::SpritePtr GetUserIamge(int32_t userID) const;
  // A picture for the caller (nothing cached); an empty url never calls back.
  void LoadTexture2D(const std::string& url,
                     std::function<void(engine::render::TexturePtr)> onComplete);
  void DestroyUsersImage();

  static constexpr std::string_view EmojiReplacement = "□";

 protected:
  void OnDestroy() override;

 private:
  struct Identity {
    int32_t userID = 0;
    bool isOwner = false;
    int32_t ownerUserID = 0;
  };
  static Identity& Ids();

  bool _isOwnerWithdrawal = false;
  std::vector<SessionUser> _userList;
  std::map<int32_t, engine::render::SpritePtr> _userImage;
};

}  // namespace common
