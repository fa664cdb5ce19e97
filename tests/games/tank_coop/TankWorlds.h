#pragma once
// Seats of the tank prototype against the local game server (its room tickets) and a room
// service, in process or on loopback: each loads the development scene, matches from the
// matching panel and plays on the game screen through its own pointer events.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/input/PointerInput.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "frame/data/ApplicationDataManager.h"
#include "frame/scenes/MySceneManager.h"
#include "frame/scenes/SceneType.h"
#include "games/tank_coop/Constants.h"
#include "games/tank_coop/field/TBCFieldManager.h"
#include "games/tank_coop/field/TBCItemBase.h"
#include "games/tank_coop/field/TBCTankManager.h"
#include "games/tank_coop/flow/PhotonLeaveRoomUI.h"
#include "games/tank_coop/flow/TBCPhotonDummyUI.h"
#include "games/tank_coop/flow/TBCStateConnectServer.h"
#include "games/tank_coop/flow/TBCStateGameMain.h"
#include "games/tank_coop/tank/TBCControllPanel.h"
#include "games/tank_coop/tank/TBCPlayerTank.h"
#include "games/tank_coop/tank/TBCPlayerTurret.h"
#include "games/tank_coop/tank/TBCViewType.h"
#include "platform/realtime/RoomClient.h"
#include "rooms/PhotonManager.h"
#include "server/UserDataManager.h"
#include "support/SeatRoomService.h"
#include "support/SessionWorlds.h"

namespace tank_coop::testing {

using testsupport::Seat;
using Layout = TBCPhotonDummyUI::Layout;

struct TankWorlds : testsupport::SessionWorlds {
  // With `versus`, a second session of two (its own owner and member) joins the match; with
  // `fourInOneSession`, two more members join the owner's session instead.
  explicit TankWorlds(bool loopback, bool versus = false, bool fourInOneSession = false)
      : SessionWorlds({"tank_coop", 3000, common::Constants::ApplicationID::TankCoopDev,
                       "TankCoopScene", !loopback}),
        rooms_(loopback) {
    // The prototype's scene row, as the catalogue adds it, so the back button can reload it.
    MySceneManager::AddSceneRow(SceneType::TankCoopDev, "TankCoopScene");
    owner.name = "owner";
    member.name = "member";
    owner.owner = true;
    if (!versus && !fourInOneSession) {
      UseSeats({&owner, &member});
      return;
    }
    owner2.name = "owner2";
    member2.name = "member2";
    owner2.owner = !fourInOneSession;
    owner2.sessionGroup = member2.sessionGroup = fourInOneSession ? 0 : 1;
    UseSeats({&owner, &member, &owner2, &member2});
  }

  // Starts the room service, points both seats at it and loads the game on both; `beforeLoad`
  // runs once the game server is up, before any seat asks it for a room ticket.
  bool Start(const std::function<void()>& beforeLoad = {}) {
    if (!SetUp()) return false;
    if (beforeLoad) beforeLoad();
    if (!rooms_.Start(driver.clock())) return false;
    for (Seat* seat : Seats()) {
      rooms_.Connect(*seat);
      {
        // Start-up's environment step: the development settings name the room app id.
        engine::World::Scope scope(*seat->world);
        if (auto* app = common::ApplicationDataManager::Instance()) app->SetEnv("development");
      }
      // As the player opens it: through the scene manager, which the reload goes through too.
      In(*seat, [] { MySceneManager::Instance()->ChangeScene(SceneType::TankCoopDev, {}, true); });
    }
    return RunUntil([&] {
      for (Seat* seat : Seats()) {
        engine::World::Scope scope(*seat->world);
        auto* manager = common::PhotonManager::Instance();
        if (!manager || !manager->IsInLobby() || !Panel(*seat)->_matchingButtons->ActiveSelf())
          return false;
      }
      return true;
    });
  }

  TBCPhotonDummyUI* Panel(Seat& seat) {
    engine::World::Scope scope(*seat.world);
    return seat.world->FindObjectOfType<TBCPhotonDummyUI>();
  }
  TBCStateGameMain* Game(Seat& seat) { return testsupport::Current<TBCStateGameMain>(seat); }
  TBCTankManager* Tanks(Seat& seat) {
    engine::World::Scope scope(*seat.world);
    return TBCTankManager::Instance();
  }

  // Every seat picks `layout` and presses ready once matched; true once all play. With
  // `first`, that seat picks first and has its room before the others pick (two owners who
  // look at once would each make a room of their own).
  bool MatchAndReady(const Layout& layout, Seat* first = nullptr) {
    if (first) {
      In(*first, [&] { Panel(*first)->StartMatching(layout); });
      if (!RunUntil([&] { return platform::RoomClient::Of(*first->world).InRoom(); })) return false;
    }
    for (Seat* seat : Seats()) {
      if (seat == first) continue;
      engine::World::Scope scope(*seat->world);
      Panel(*seat)->StartMatching(layout);
    }
    if (!RunUntil([&] {
          for (Seat* seat : Seats())
            if (!Panel(*seat)->_readyButton->gameObject()->ActiveSelf()) return false;
          return true;
        }))
      return false;
    for (Seat* seat : Seats()) {
      engine::World::Scope scope(*seat->world);
      Panel(*seat)->Ready();
    }
    return RunUntil([&] {
      for (Seat* seat : Seats())
        if (!Game(*seat)) return false;
      return true;
    });
  }

  // The game screen's UI object at `path` below its UI root (null when it is not there).
  engine::GameObject* ScreenObject(Seat& seat, const std::string& path) {
    TBCStateGameMain* game = Game(seat);
    engine::World::Scope scope(*seat.world);
    return game ? game->UIRoots().front()->Find(path) : nullptr;
  }
  // A button of the control group that the seat's panel shows.
  engine::GameObject* PadButton(Seat& seat, const std::string& name) {
    TBCControllPanel* panel = In(seat, [] { return TBCControllPanel::Instance(); });
    if (!panel) return nullptr;
    static const char* const kGroups[] = {"TankButtons/", "TurretButtons/",
                                          "TankAndTurretButtons/"};
    return ScreenObject(seat, kGroups[static_cast<int>(panel->CurrentMode())] + name);
  }

  // Presses `button` with a finger of the seat's screen, holds it for frames until `until`
  // holds (one frame without it) and lifts it again; false when it stayed unmet.
  bool Press(Seat& seat, engine::GameObject* button, const std::function<bool()>& until = {}) {
    if (!button) return false;
    using Phase = engine::input::PointerInput::Phase;
    engine::Vec2 at = In(seat, [&] {
      engine::Vec3 c[4];
      engine::ui::RectTransform::Of(button)->GetWorldCorners(c);
      return engine::Vec2{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    });
    auto& events = engine::ui::EventSystem::Of(*seat.world);
    events.InjectPointer({1, Phase::Down, at, {}});
    driver.Step();
    bool met = until ? RunUntil(until, 600) : true;
    events.InjectPointer({1, Phase::Up, at, {}});
    driver.Step(2);
    return met;
  }

  // Drives the seat's tank to `cell` over floor with the pad's arrows, a quarter turn or a
  // step at a time, as a player would; false when no way leads there or a press did nothing.
  bool DriveTo(Seat& seat, GridPos cell) {
    TBCPlayerTank* tank = Game(seat) ? Game(seat)->MyTank() : nullptr;
    if (!tank) return false;
    std::vector<GridPos> path = Route(seat, tank->GridPosition(), cell);
    if (path.empty() && !(tank->GridPosition() == cell)) return false;
    for (GridPos next : path) {
      GridPos at = tank->GridPosition();
      GridPos step{next.x - at.x, next.y - at.y};
      if (!TurnTo(seat, HeadingOf(step))) return false;
      if (!Press(seat, PadButton(seat, "Forward"),
                 [&] { return tank->NextGridPosition() == next; }))
        return false;
      if (!RunUntil([&] { return tank->IsIdle(); })) return false;
    }
    return tank->GridPosition() == cell;
  }

  // Turns the seat's tank to `heading` with the pad's turn buttons.
  bool TurnTo(Seat& seat, int heading) {
    TBCPlayerTank* tank = Game(seat) ? Game(seat)->MyTank() : nullptr;
    if (!tank || heading < 0 || heading > 3) return false;
    while (tank->GridAngle() != heading) {
      // A left turn adds one to the heading, a right turn takes one off.
      const bool left = (heading - tank->GridAngle() + 4) % 4 == 1;
      const int want = (tank->GridAngle() + (left ? 1 : 3)) % 4;
      if (!Press(seat, PadButton(seat, left ? "Left" : "Right"),
                 [&] { return tank->NextGridAngle() == want; }))
        return false;
      if (!RunUntil([&] { return tank->IsIdle(); })) return false;
    }
    return true;
  }
  // The heading whose step is `step` (4 when none is).
  static int HeadingOf(GridPos step) {
    int heading = 0;
    while (heading < 4 && !(TBCTankBase::StepOf(heading) == step)) ++heading;
    return heading;
  }

  // The shortest way over floor cells from one cell to another, without the first.
  std::vector<GridPos> Route(Seat& seat, GridPos from, GridPos to) {
    std::vector<GridPos> floor =
        In(seat, [] { return TBCFieldManager::Instance()->GetSpaceList(true); });
    auto key = [](GridPos c) { return std::make_pair(c.x, c.y); };
    std::map<std::pair<int, int>, GridPos> cameFrom;
    std::map<std::pair<int, int>, bool> open;
    for (GridPos c : floor) open[key(c)] = true;
    open[key(from)] = true;
    std::deque<GridPos> queue{from};
    cameFrom[key(from)] = from;
    while (!queue.empty()) {
      GridPos c = queue.front();
      queue.pop_front();
      if (c == to) break;
      for (int h = 0; h < 4; ++h) {
        GridPos d = TBCTankBase::StepOf(h);
        GridPos n{c.x + d.x, c.y + d.y};
        if (!open.count(key(n)) || cameFrom.count(key(n))) continue;
        cameFrom[key(n)] = c;
        queue.push_back(n);
      }
    }
    std::vector<GridPos> path;
    if (!cameFrom.count(key(to))) return path;
    for (GridPos c = to; !(c == from); c = cameFrom[key(c)]) path.insert(path.begin(), c);
    return path;
  }

  // The cells of the supplies that lie on the seat's field.
  std::vector<GridPos> Supplies(Seat& seat) {
    std::vector<GridPos> cells;
    In(seat, [&] {
      for (TBCSupplyShots* s : seat.world->FindObjectsOfType<TBCSupplyShots>()) {
        engine::Vec3 p = s->gameObject()->transform().Position();
        cells.push_back({static_cast<int32_t>(std::lround(p.x / Constants::GridSize)),
                         static_cast<int32_t>(std::lround(-p.z / Constants::GridSize))});
      }
    });
    return cells;
  }

  // Kills the seat's socket to the room service as a dead network would.
  bool DropRoomSocket(Seat& seat) { return rooms_.DropClient(seat); }

  // The seat of `seats` whose session user id is lowest: its team's driver.
  static Seat* LowerId(Seat* a, Seat* b) { return a->creds.id < b->creds.id ? a : b; }

  Seat owner, member, owner2, member2;

 private:
  testsupport::SeatRoomService rooms_;
};

}  // namespace tank_coop::testing
