#pragma once
// Players of the tank game in one process on a room backend: each world holds the room
// manager's template, the tank game's managers and its templates; matched, they build the field
// and create their tanks or turrets by template name like the game screen does.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "games/tank_coop/TBCTemplates.h"
#include "games/tank_coop/field/TBCFieldManager.h"
#include "games/tank_coop/field/TBCTankManager.h"
#include "games/tank_coop/map/TiledMapBuilder.h"
#include "games/tank_coop/tank/TBCControllPanel.h"
#include "games/tank_coop/tank/TBCPlayerTank.h"
#include "games/tank_coop/tank/TBCPlayerTurret.h"
#include "rooms/MatchRig.h"

class TankRoom : public MatchRig {
 protected:
  struct Game {
    Member* member = nullptr;
    tank_coop::TBCTankManager* tanks = nullptr;
    tank_coop::TBCFieldManager* field = nullptr;
    tank_coop::TBCControllPanel* panel = nullptr;
    engine::Ref<tank_coop::TBCPlayerTank> myTank;
  };

  Game& AddPlayer(int32_t session, int32_t user, int32_t owner) {
    Member& m = Add(session, user, owner);
    auto game = std::make_unique<Game>();
    game->member = &m;
    In(m, [&] {
      tank_coop::RegisterTankTemplates();
      auto* root = engine::GameObject::Create("TankGame");
      auto* builder = root->AddComponent<common::TiledMapBuilder>();
      builder->SetTemplates({{2, "TBCFloorTile"}, {7, "TBCWallTile"}});
      game->tanks = root->AddComponent<tank_coop::TBCTankManager>();
      game->field = root->AddComponent<tank_coop::TBCFieldManager>();
      game->panel = root->AddComponent<tank_coop::TBCControllPanel>();
    });
    _games.push_back(std::move(game));
    return *_games.back();
  }

  // Two players of one session, each its own team of one (the duel).
  bool StartDuel() {
    Game& a = AddPlayer(5012, 77, 77);
    Game& b = AddPlayer(5012, 78, 77);
    if (!ConnectAll()) return false;
    In(*a.member, [&] {
      a.member->manager->StartMatching(2, 1, common::Constants::MatchingMode::Friend, {},
                                       common::Constants::MatchingGameResult::None);
    });
    In(*b.member, [&] {
      b.member->manager->StartMatchingExceptOwner(2, 1, common::Constants::MatchingMode::Friend);
    });
    if (!AllMatched({a.member, b.member})) return false;
    for (Game* g : {&a, &b}) {
      bool built = false;
      In(*g->member, [&] {
        built = g->field->CreateField();
        g->myTank = CreateTank(g->member->store->CurrentTeamId(), true);
      });
      if (!built) return false;
    }
    return rig.RunUntil([&] {
      for (Game* g : {&a, &b})
        if (!g->tanks->GetTank(1, 0) || !g->tanks->GetTank(2, 0) || !g->tanks->GetTurret(1, 0) ||
            !g->tanks->GetTurret(2, 0))
          return false;
      return true;
    });
  }

  // In the current world: this player's tank of `team`, made like the driver's.
  static engine::Ref<tank_coop::TBCPlayerTank> CreateTank(int32_t team, bool oneOperator) {
    auto& client = platform::RoomClient::Of(engine::World::Current());
    engine::GameObject* object =
        client.Instantiate(tank_coop::TBCPlayerTank::kTemplate, {0, 0, 0}, {0, 0, 0});
    auto* tank = object ? object->GetComponent<tank_coop::TBCPlayerTank>() : nullptr;
    if (tank) tank->Init(team, oneOperator);
    return engine::Ref<tank_coop::TBCPlayerTank>(tank);
  }

  Game& G(size_t i) { return *_games.at(i); }

  std::vector<std::unique_ptr<Game>> _games;
};
