// Session members get their room tickets from the local game server and enter the loopback
// room service with them, on real sockets.
#include <gtest/gtest.h>

#include "devtools/rooms/LoopbackRoomServer.h"
#include "engine/World.h"
#include "platform/realtime/RoomClient.h"
#include "platform/realtime/TcpRoomTransport.h"
#include "rooms/PhotonManager.h"
#include "rooms/PhotonScene.h"
#include "server/UserDataManager.h"
#include "support/SessionWorlds.h"

namespace {

struct TicketWorlds : testsupport::SessionWorlds {
  TicketWorlds()
      : SessionWorlds({"rooms_ticket", 1500, common::Constants::ApplicationID::WhiteBoard, ""}) {
    owner.name = "owner";
    member.name = "member";
    owner.owner = true;
    // The seats are members of this struct and are constructed after the base class, so they are
    // handed over in the constructor body and not through the base initializer.
    UseSeats({&owner, &member});
  }
  testsupport::Seat owner, member;
};

}  // namespace

// Runs the whole path for two players: each manager asks the game server for a ticket, then uses
// it to enter the room service over TCP. Both seats run in one process, each with its own world.
TEST(PhotonTicket, SessionMembersEnterTheRoomServiceWithTheGameServersTickets) {
  roomserver::LoopbackRoomServer rooms;
  ASSERT_NE(rooms.Start(), 0);
  TicketWorlds w;
  ASSERT_TRUE(w.SetUp());
  std::vector<common::PhotonManager*> managers;
  for (testsupport::Seat* seat : w.Seats()) {
    // Each seat's objects must be created inside its own world, so the scope is opened anew for
    // every pass of the loop.
    engine::World::Scope scope(*seat->world);
    // The transport has to be in place before Connect, or the client would not reach the loopback
    // server's port.
    platform::RoomClient::Of(*seat->world)
        .SetTransportFactory(std::make_shared<platform::TcpRoomTransportFactory>(
            seat->world->Io(), platform::RoomServerAddress{"127.0.0.1", rooms.Port()}));
    auto* manager = common::PhotonSceneSupport::CreateManager(
        common::PhotonSceneSupport::kDefaultManagerTemplate, nullptr);
    ASSERT_NE(manager, nullptr);
    manager->SetAppId("kestrona-rooms-test");
    managers.push_back(manager);
  }
  // Setting up the session sends requests of its own. Clearing them here makes the later count
  // cover just what Connect caused.
  w.ClearRecordedRequests();
  for (size_t i = 0; i < managers.size(); ++i) {
    engine::World::Scope scope(*w.Seats()[i]->world);
    managers[i]->Connect();
  }
  // Both connections are started before any waiting, so they progress side by side, and the
  // condition holds once the slower one is in the lobby.
  ASSERT_TRUE(w.RunUntil([&] {
    for (auto* m : managers)
      if (!m->IsInLobby()) return false;
    return true;
  }));
  for (size_t i = 0; i < managers.size(); ++i) {
    testsupport::Seat& seat = *w.Seats()[i];
    EXPECT_EQ(w.RequestsOf(seat, "GET", "/room_ticket?app_id=kestrona-rooms-test").size(), 1u);
    engine::World::Scope scope(*seat.world);
    // The room user id is the session id and the user id joined by an underscore, which is the
    // form the team rules split again to group players.
    EXPECT_EQ(platform::RoomClient::Of(*seat.world).UserId(),
              std::to_string(w.session) + "_" + std::to_string(common::UserDataManager::UserID()));
  }
  rooms.Stop();
}

TEST(PhotonTicket, ARefusedTicketLeavesTheManagerDisconnected) {
  roomserver::LoopbackRoomServer rooms;
  ASSERT_NE(rooms.Start(), 0);
  TicketWorlds w;
  ASSERT_TRUE(w.SetUp());
  testsupport::Seat& seat = w.owner;
  engine::World::Scope scope(*seat.world);
  platform::RoomClient::Of(*seat.world)
      .SetTransportFactory(std::make_shared<platform::TcpRoomTransportFactory>(
          seat.world->Io(), platform::RoomServerAddress{"127.0.0.1", rooms.Port()}));
  auto* manager = common::PhotonSceneSupport::CreateManager(
      common::PhotonSceneSupport::kDefaultManagerTemplate, nullptr);
  // No app id: the game server refuses to issue a ticket.
  manager->SetAppId("");
  manager->Connect();
  // Connect returns before the ticket request is answered, so the refusal can't show yet.
  EXPECT_EQ(manager->GetStatus(), common::PhotonManager::Status::Connecting);
  // The result of the wait is not checked here. If the limit runs out first, the status is still
  // Connecting and the next expectation fails.
  w.RunUntil([&] { return manager->GetStatus() != common::PhotonManager::Status::Connecting; },
             300);
  EXPECT_EQ(manager->GetStatus(), common::PhotonManager::Status::Disconnect);
  EXPECT_FALSE(platform::RoomClient::Of(*seat.world).IsConnected());
  rooms.Stop();
}
