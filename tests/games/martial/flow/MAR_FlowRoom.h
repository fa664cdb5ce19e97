#pragma once
// Members of one host session in one process on the in-process room backend, each world
// holding the room manager, the session's user list, martial's facade, the match controller's
// asset and a game controller; the flow launches as the game-main state launches it.
#include <memory>
#include <string>
#include <vector>

#include "MAR_FlowWorld.h"
#include "games/martial/MartialSession.h"
#include "engine/GameObject.h"
#include "games/martial/core/MAR_RoomProperties.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/flow/MAR_FlowContent.h"
#include "games/martial/screens/MAR_UIController.h"
#include "games/martial/world/MAR_GameController.h"
#include "games/martial/world/MAR_Stage.h"
#include "ui/text/KitManagers.h"

namespace martial::testing {

class MAR_FlowRoom : public MartialSession {
 protected:
  struct Player {
    Member* member = nullptr;
    MAR_Util* util = nullptr;
    MAR_UIController* ui = nullptr;
    MAR_RoomProperties* room = nullptr;
    MAR_GameController* game = nullptr;
    std::string name;
    int32_t user = 0;
    int Actor() const { return member->client->LocalActorNumber(); }
    bool Master() const { return member->client->IsMasterClient(); }
  };

  // Members 77 (the owner), 78, 79 of session 5012, launched; true once all are in the room.
  bool LaunchFriends(int count = 3) {
    MAR_FlowContent::Register();
    MAR_FlowContent::ModeDataJson() = MartialDataText("MARModeData.json");
    MAR_FlowContent::RuleDataJson() = MartialDataText("MARRuleData.json");
    AddMembers(count, _players);
    for (auto& p : _players)
      In(*p->member, [&] {
        common::AddTextManagers(engine::GameObject::Create("Managers"));
        AddSessionUsers(_players);
        p->member->manager->SetNickName(p->name);
        p->util = engine::GameObject::Create("MartialScene")->AddComponent<MAR_Util>();
        p->util->Init();
        auto* root = MAR_FlowContent::BuildMatchController(nullptr);
        p->ui = root->GetComponent<MAR_UIController>();
        p->room = root->GetComponent<MAR_RoomProperties>();
        auto* world = engine::GameObject::Create("MAR_GameController");
        p->game = world->AddComponent<MAR_GameController>();
        p->game->stage = engine::GameObject::Create("MAR_Stage", world)->AddComponent<MAR_Stage>();
        p->game->Launch();
      });
    return rig.RunUntil(
        [&] {
          for (auto& p : _players)
            if (!p->member->manager->IsMatched()) return false;
          return true;
        },
        3000);
  }

  Player& P(size_t i) { return *_players.at(i); }
  Player& Master() { return MasterOf(_players); }
  // The members that are not the master.
  std::vector<Player*> Others() {
    std::vector<Player*> out;
    for (auto& p : _players)
      if (!p->Master()) out.push_back(p.get());
    return out;
  }
  bool AllIn(MAR_MatchState state, int frames = 600) {
    return rig.RunUntil(
        [&] {
          for (auto& p : _players)
            if (p->member->client->InRoom() && p->room->Status() != state) return false;
          return true;
        },
        frames);
  }
  // The master's write of a batch.
  template <class F>
  void MasterWrites(F&& stage) {
    Player& m = Master();
    In(*m.member, [&] {
      stage(*m.room);
      m.room->Save();
    });
  }
  template <class F>
  void InEach(F&& f) {
    for (auto& p : _players) In(*p->member, [&] { f(*p); });
  }

  std::vector<std::unique_ptr<Player>> _players;
};

}  // namespace martial::testing
