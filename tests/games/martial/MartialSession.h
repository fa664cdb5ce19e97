#pragma once
// Members 77 (the owner), 78, 79, 80 of host session 5012 on a room backend, each in a world
// of its own with the session's user list; the fixtures add martial's parts to each world.
// A fixture's player keeps at least `member`, `name` and `user`.
#include <memory>
#include <string>
#include <vector>

#include "rooms/MatchRig.h"
#include "server/UserDataManager.h"

namespace martial::testing {

class MartialSession : public MatchRig {
 protected:
  // The first `count` members with their nicknames.
  template <class Player>
  void AddMembers(int count, std::vector<std::unique_ptr<Player>>& players) {
    const char* names[] = {"みさき", "Ken", "Lena", "Tom"};
    for (int i = 0; i < count; ++i) {
      auto p = std::make_unique<Player>();
      p->user = 77 + i;
      p->name = names[i];
      p->member = &Add(5012, p->user, 77);
      players.push_back(std::move(p));
    }
  }
  // Every member in the current world's user list (inside `In`).
  template <class Player>
  static void AddSessionUsers(const std::vector<std::unique_ptr<Player>>& players) {
    auto* users = common::UserDataManager::Instance();
    for (auto& q : players) {
      common::UserDataManager::SessionUser u;
      u.is_player = true;
      u.user.id = q->user;
      u.user.name = q->name;
      users->AddUsersData(u);
    }
  }
  // The room's master client, or the first member while there is none.
  template <class Player>
  static Player& MasterOf(const std::vector<std::unique_ptr<Player>>& players) {
    for (auto& p : players)
      if (p->member->client->IsMasterClient()) return *p;
    return *players.front();
  }
};

}  // namespace martial::testing
