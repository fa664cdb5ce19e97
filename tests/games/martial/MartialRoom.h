#pragma once
// Members of one host session in one process on a room backend, each world holding the room
// manager's template, the session's user list, and martial's facade and room-state table.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "games/martial/core/MAR_RoomProperties.h"
#include "games/martial/core/MAR_RoomStateListener.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/MartialSession.h"

namespace martial::testing {

// Every change call the table makes, as "status", "earn 2", "sec", "meter", "fixed", with what
// the table reads inside the status call.
struct StateRecorder : MAR_RoomStateController, MAR_RoomStateHud {
  MAR_RoomProperties* table = nullptr;
  std::vector<std::string> calls;
  std::vector<int32_t> secSeenByStatus;
  void UpdateStatus() override {
    calls.push_back("status");
    secSeenByStatus.push_back(table->Sec());
  }
  void UpdateEarn(int role) override { calls.push_back("earn " + std::to_string(role)); }
  void UpdateFixedScores() override { calls.push_back("fixed"); }
  void ResetTimeLimit() override { calls.push_back("sec"); }
  void UpdateMeterLabel() override { calls.push_back("meter"); }
};

class MartialRoom : public MartialSession {
 protected:
  struct Player {
    Member* member = nullptr;
    MAR_Util* util = nullptr;
    MAR_RoomProperties* table = nullptr;
    StateRecorder recorder;
    std::string name;
    int32_t user = 0;
  };

  // Members 77 (the owner), 78, 79 of session 5012, matched into one friend room through
  // MAR_Util, each with its nickname.
  bool MatchFriends(int count = 3) {
    AddMembers(count, _players);
    for (auto& p : _players) {
      In(*p->member, [&] {
        AddSessionUsers(_players);
        auto* root = engine::GameObject::Create("MAR_UIController");
        p->util = root->AddComponent<MAR_Util>();
        p->table = root->AddComponent<MAR_RoomProperties>();
        p->recorder.table = p->table;
        p->table->SetController(&p->recorder);
        p->table->SetHud(&p->recorder);
      });
    }
    if (!ConnectAll()) return false;
    for (auto& p : _players)
      In(*p->member, [&] {
        p->member->manager->SetNickName(p->name);
        p->util->Init();
        p->util->StartMatching(common::Constants::MatchingGameResult::None);
      });
    std::vector<Member*> members;
    for (auto& p : _players) members.push_back(p->member);
    return rig.RunUntil(
        [&] {
          for (auto* m : members)
            if (!m->manager->IsMatched()) return false;
          return true;
        },
        3000);
  }

  Player& P(size_t i) { return *_players.at(i); }
  roomtest::RoomLog& Log(const Player& p) {
    for (size_t i = 0; i < rig.Size(); ++i)
      if (rig[i].world == p.member->world) return *rig[i].log;
    return *rig[0].log;
  }
  Player& Master() { return MasterOf(_players); }

  std::vector<std::unique_ptr<Player>> _players;
};

}  // namespace martial::testing
