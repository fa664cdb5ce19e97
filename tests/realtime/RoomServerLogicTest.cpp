/*
 * Drives the room server's logic directly, without clients or a network. From encodes a client
 * message and hands it to the logic, whose answers come back through Send and Close, where the
 * fixture decodes and files them by connection. Connection 1 creates the room and so is actor 1
 * and the master; those that join after it take the next numbers. Time moves only when a test
 * advances the clock.
 */
#include <gtest/gtest.h>

#include <map>

#include "devtools/rooms/RoomServerLogic.h"
#include "engine/Clock.h"

namespace wire = platform::wire;
using platform::RoomErrorCode;
using platform::RoomValue;
using roomserver::ConnectionId;

namespace {

// The logic with its frames decoded back, connection by connection.
struct LogicFixture : ::testing::Test, roomserver::RoomServerOutput {
  // Declared before logic, which is constructed from it; members are built in declaration order.
  engine::ManualClock clock;
  roomserver::RoomServerSettings Settings() {
    roomserver::RoomServerSettings s;
    s.checkTicket = [](std::string_view, std::string_view, std::string_view t) {
      return t == "ok";
    };
    return s;
  }
  roomserver::RoomServerLogic logic{clock, *this, Settings()};
  std::map<ConnectionId, std::vector<wire::ServerMessage>> received;
  std::vector<ConnectionId> closed;

  void Send(ConnectionId c, std::string frame) override {
    auto m = wire::DecodeServer(frame);
    ASSERT_TRUE(m.has_value());
    received[c].push_back(std::move(*m));
  }
  void Close(ConnectionId c) override { closed.push_back(c); }

  void From(ConnectionId c, wire::ClientMessage m) { logic.Received(c, wire::Encode(m)); }
  // Connection 1 has to join first, since it creates the room that the others enter. The ticket
  // "ok" is the one that Settings accepts.
  void Join(ConnectionId c, const std::string& user) {
    logic.Opened(c);
    From(c, wire::Hello{wire::kVersion, "app", user, "ok", user});
    From(c, c == 1 ? wire::ClientMessage(wire::CreateRoom{"r", {}, {}})
                   : wire::ClientMessage(wire::JoinRoom{"r", {}, false}));
  }
  // Copies out the messages of one type in the order they arrived and passes over the rest, so a
  // test can ignore unrelated traffic.
  template <class M>
  std::vector<M> Of(ConnectionId c) {
    std::vector<M> out;
    for (auto& m : received[c])
      if (auto* x = std::get_if<M>(&m)) out.push_back(*x);
    return out;
  }
  void Clear() { received.clear(); }
};

}  // namespace

TEST_F(LogicFixture, AMalformedFrameClosesOnlyItsConnection) {
  Join(1, "a");
  Join(2, "b");
  Join(3, "c");
  Clear();
  logic.Received(2, std::string("\x0f\xff\xff", 3));
  ASSERT_EQ(Of<wire::Kick>(2).size(), 1u);
  EXPECT_EQ(Of<wire::Kick>(2)[0].cause, uint8_t(platform::DisconnectCause::ProtocolError));
  EXPECT_EQ(closed, (std::vector<ConnectionId>{2}));
  // The rest of the room sees an ordinary departure and can still exchange events, leaving two of
  // three connections.
  EXPECT_EQ(Of<wire::PlayerLeft>(1).size(), 1u);
  From(3, wire::RaiseEvent{5, 1, RoomValue(int32_t(1))});
  EXPECT_EQ(Of<wire::EventIn>(1).size(), 1u);
  EXPECT_EQ(logic.ConnectionCount(), 2u);
}

TEST_F(LogicFixture, NothingButAHelloIsReadBeforeTheClientIsAdmitted) {
  logic.Opened(1);
  // A valid message, but sent before any Hello: the connection is closed and no room is made.
  From(1, wire::CreateRoom{"r", {}, {}});
  EXPECT_EQ(closed, (std::vector<ConnectionId>{1}));
  EXPECT_EQ(logic.RoomCount(), 0u);
}

TEST_F(LogicFixture, TheSenderIsTheConnectionsActorWhateverThePayloadSays) {
  Join(1, "a");
  Join(2, "b");
  Clear();
  // The message has no sender field; the 2 checked below can only come from the connection.
  From(2, wire::Rpc{7, "Hit", uint8_t(platform::RpcTarget::Others), {}});
  auto calls = Of<wire::RpcIn>(1);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].sender, 2);
  // An object claimed for another actor is stamped with the sender's own number, so its view
  // id no longer fits and it is refused.
  platform::RoomObjectInfo forged;
  // Id 1001 lies in actor 1's range, while the sender is actor 2.
  forged.viewId = 1001;
  forged.ownerActor = 1;
  forged.prefabName = "box";
  From(2, wire::Instantiate{forged});
  EXPECT_TRUE(Of<wire::Instantiated>(1).empty());
  ASSERT_EQ(Of<wire::OpFailed>(2).size(), 1u);
}

TEST_F(LogicFixture, StatesAndDestructionOfAnObjectComeFromItsOwnerOnly) {
  Join(1, "a");
  Join(2, "b");
  platform::RoomObjectInfo box;
  box.viewId = 5;
  box.roomObject = true;
  box.prefabName = "box";
  From(2, wire::Instantiate{box});
  EXPECT_EQ(Of<wire::OpFailed>(2).back().code, int32_t(RoomErrorCode::NotAllowed));
  // The refused sender takes back the copy it made.
  ASSERT_EQ(Of<wire::Destroyed>(2).size(), 1u);
  EXPECT_EQ(Of<wire::Destroyed>(2)[0].viewId, 5);
  From(1, wire::Instantiate{box});
  ASSERT_EQ(Of<wire::Instantiated>(2).size(), 1u);
  // Drops the replies so far, so that the counts below cover just the three messages that follow.
  Clear();
  From(2, wire::Sync{5, {RoomValue(int32_t(9))}});
  From(2, wire::DestroyObject{5});
  From(2, wire::DestroyAll{});
  EXPECT_TRUE(received[1].empty());
  // One refusal for each of the three messages, and nothing was relayed to the master.
  EXPECT_EQ(Of<wire::OpFailed>(2).size(), 3u);
  // Once the master hands over, the room object is the new master's.
  From(1, wire::SetMaster{2, 1});
  From(2, wire::Sync{5, {RoomValue(int32_t(9))}});
  EXPECT_EQ(Of<wire::Synced>(1).size(), 1u);
}

TEST_F(LogicFixture, SilentClientsAreDroppedAndHellosAreWaitedForBriefly) {
  Join(1, "a");
  logic.Opened(2);
  // Both have been silent for 6 seconds, but only connection 2, which never said Hello, is
  // dropped. After 11 seconds the admitted client goes too, and the emptied room with it.
  clock.Advance(6);
  logic.Tick();
  EXPECT_EQ(closed, (std::vector<ConnectionId>{2}));
  clock.Advance(5);
  logic.Tick();
  EXPECT_EQ(closed, (std::vector<ConnectionId>{2, 1}));
  EXPECT_EQ(logic.RoomCount(), 0u);
}
