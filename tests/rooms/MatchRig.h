/*
 * Sets up matchmaking players for the room tests and drives them through the shared rig. A test
 * adds its members, connects them all to the lobby, starts matching as each one and then steps
 * frames until they are matched. User data and manager instances belong to the current world, so
 * code that acts as a member runs with that member's world in scope. Listener calls are recorded
 * for each member, which lets a test compare their order as well as their number.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "realtime/RoomSuite.h"
#include "rooms/PhotonCommonRPC.h"
#include "rooms/PhotonGameDataManager.h"
#include "rooms/PhotonManager.h"
#include "rooms/PhotonMyPrefabPool.h"
#include "server/NetworkManager.h"
#include "server/UserDataManager.h"

// In the current world: host user `user` of session `session` whose owner is `owner`, with the
// user list and the game-server client on a new object of that name.
inline engine::GameObject* SessionIdentity(int32_t session, int32_t user, int32_t owner,
                                           const char* name) {
  common::UserDataManager::SetUserID(user);
  common::UserDataManager::SetOwnerUserID(owner);
  // User 77 with owner 77 is the session's owner; user 78 with owner 77 is an ordinary member.
  common::UserDataManager::SetIsOwner(user == owner);
  auto* root = engine::GameObject::Create(name);
  root->AddComponent<common::UserDataManager>();
  root->AddComponent<NetworkManager>()->SetChatGroupRoomSessionID(session);
  return root;
}

// Host-session members in one process, each with its own world holding the manager's template
// (manager, team store, remote-call carrier) and a session identity.
class MatchRig : public RoomSuite {
 protected:
  // The raw pointers are borrowed: the objects behind them live in the player's world, not in this
  // struct.
  struct Member {
    engine::World* world = nullptr;
    common::PhotonManager* manager = nullptr;
    common::PhotonGameDataManager* store = nullptr;
    common::PhotonCommonRPC* rpc = nullptr;
    platform::RoomClient* client = nullptr;
    std::vector<std::string> events;  // listener calls in order
    std::vector<engine::Connection> connections;
  };

  // A member of session `session` with host user id `user`; `owner` is the session's owner.
  Member& Add(int32_t session, int32_t user, int32_t owner) {
    auto& player = rig.AddPlayer(std::to_string(session) + "_" + std::to_string(user));
    auto member = std::make_unique<Member>();
    member->world = player.world;
    member->client = player.client;
    // The scope has to be open before anything is created, so that the objects and the user ids
    // land in this player's world.
    engine::World::Scope scope(*player.world);
    auto* root = SessionIdentity(session, user, owner, "PhotonManager");
    member->store = root->AddComponent<common::PhotonGameDataManager>();
    member->rpc = root->AddComponent<common::PhotonCommonRPC>();
    root->AddComponent<common::PhotonMyPrefabPool>();
    member->manager = root->AddComponent<common::PhotonManager>();
    member->manager->SetAppId(roomtest::kAppId);
    member->manager->SetTicketSource(
        [](const std::string& id, auto done) { done(roomtest::RoomRig::TicketFor(id)); });
    // The recorders capture this raw pointer, which stays valid when the unique_ptr moves into
    // _members.
    Member* m = member.get();
    auto record = [m](const char* name) { return [m, name] { m->events.push_back(name); }; };
    m->connections.push_back(m->manager->OnMatchingListener.Connect(record("matched")));
    m->connections.push_back(m->manager->OnMatchingCancelListener.Connect(record("cancel")));
    m->connections.push_back(m->manager->OnMatchingTimeoutListener.Connect(record("timeout")));
    m->connections.push_back(m->manager->OnJoinedLobbyListener.Connect(record("lobby")));
    _members.push_back(std::move(member));
    return *m;
  }

  bool ConnectAll() {
    for (auto& m : _members) {
      engine::World::Scope scope(*m->world);
      m->manager->Connect();
    }
    // All connections are started first and awaited together. The result is false if someone is
    // still outside the lobby when the wait ends.
    return rig.RunUntil([&] {
      for (auto& m : _members)
        if (!m->manager->IsInLobby()) return false;
      return true;
    });
  }

  template <class F>
  void In(Member& m, F&& f) {
    engine::World::Scope scope(*m.world);
    f();
  }

  bool AllMatched(std::initializer_list<Member*> members, int maxFrames = 3000) {
    return rig.RunUntil(
        [&] {
          for (auto* m : members)
            if (!m->manager->IsMatched()) return false;
          return true;
        },
        maxFrames);
  }

  // Gives the team list as text, such as "{1/5012: 5012_77 5012_78}" for team 1 of group room
  // 5012. Teams and users keep their stored order, so comparing two texts compares the order too.
  static std::string Teams(const common::PhotonGameDataManager& store) {
    std::string out;
    for (const auto& t : store.GetTeamDataList()) {
      out += "{" + std::to_string(t.teamID) + "/" + std::to_string(t.groupRoomID) + ":";
      for (const auto& id : t.userIDs) out += " " + id;
      out += "}";
    }
    return out;
  }

  // Held by pointer so that the references returned by Add survive growth of the vector. It is
  // destroyed before the rig in the base class, so the listener connections go first.
  std::vector<std::unique_ptr<Member>> _members;
};
