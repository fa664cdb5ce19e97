/*
 * Checks remote calls and raised events between clients that share one room. Gather gives each
 * client's world a view with id 7 whose handlers append to that client's entry in calls, then
 * brings the players into room "r". The tests send through views, pump frames with RunUntil and
 * compare what was recorded. Client index i plays as actor i + 1, so "Shot@2" was sent through
 * views[1]. The last test works in a bare world with no room.
 */
#include "RoomSuite.h"
#include "engine/GameObject.h"
#include "platform/realtime/NetworkView.h"

using platform::NetworkView;
using platform::ReceiverGroup;
using platform::RoomValue;
using platform::RpcTarget;

// A scene view with the same fixed id on every client, recording its calls.
class RoomMessages : public RoomSuite {
 protected:
  struct Call {
    std::string method;
    int32_t sender;
    RoomValue::Array args;
  };
  void Gather(int players) {
    ASSERT_TRUE(rig.AddConnected(players));
    // Sized before the handlers are registered, because each handler writes straight to calls[i].
    calls.resize(players);
    for (int i = 0; i < players; ++i) {
      engine::World::Scope scope(*rig[i].world);
      auto* object = engine::GameObject::Create("rpc carrier");
      auto* view = object->AddComponent<NetworkView>();
      view->SetViewId(7);
      for (const char* method : {"Claim", "Shot", "Hit"}) {
        // The handlers are in place before the room is joined, so no call can arrive unrecorded.
        // Capturing the method pointer by value is sound because it points to a string literal.
        view->RegisterRpc(
            method, [this, i, method](const RoomValue::Array& args, const platform::RpcInfo& info) {
              calls[i].push_back({method, info.sender, args});
            });
      }
      views.push_back(view);
    }
    ASSERT_TRUE(rig.GatherInRoom("r"));
  }
  std::vector<std::string> Order(size_t i) {
    std::vector<std::string> out;
    for (const auto& c : calls[i]) out.push_back(c.method + "@" + std::to_string(c.sender));
    return out;
  }
  std::vector<std::vector<Call>> calls;
  std::vector<NetworkView*> views;
};
ROOM_SUITE(RoomMessages);

TEST_P(RoomMessages, RemoteCallsReachTheirTargetsWithTheSenderStampedAndTypedArguments) {
  Gather(3);
  RoomValue::Array args{RoomValue(uint8_t(2)), RoomValue(int32_t(-45)), RoomValue(int32_t(100))};
  ASSERT_TRUE(views[1]->Rpc("Shot", RpcTarget::Others, args));
  // All: the sender at once, before anything is relayed.
  ASSERT_TRUE(views[2]->Rpc("Hit", RpcTarget::All, {RoomValue(true)}));
  // Compared before a frame is pumped, so the call must have run inside Rpc itself.
  EXPECT_EQ(Order(2), (std::vector<std::string>{"Hit@3"}));
  ASSERT_TRUE(rig.RunUntil([&] { return calls[0].size() == 2 && calls[1].size() == 1; }));
  // The extra frames give a duplicate or an unwanted echo time to show up before the exact lists
  // are compared.
  rig.Step(3);
  EXPECT_EQ(Order(0), (std::vector<std::string>{"Shot@2", "Hit@3"}));
  EXPECT_EQ(Order(1), (std::vector<std::string>{"Hit@3"}));
  // Shot was sent first but comes second here: this client's own Hit ran locally before the
  // relayed Shot reached it.
  EXPECT_EQ(Order(2), (std::vector<std::string>{"Hit@3", "Shot@2"}));
  EXPECT_EQ(calls[0][0].args, args);
}

TEST_P(RoomMessages, TwoClaimsViaTheServerArriveInOneOrderOnEveryClient) {
  Gather(4);
  // Both claim the same item in the same frame; everyone, the claimers included, sees one order.
  ASSERT_TRUE(views[1]->Rpc("Claim", RpcTarget::AllViaServer, {RoomValue(uint8_t(1))}));
  ASSERT_TRUE(views[3]->Rpc("Claim", RpcTarget::AllViaServer, {RoomValue(uint8_t(3))}));
  ASSERT_TRUE(rig.RunUntil([&] {
    for (auto& c : calls)
      if (c.size() < 2) return false;
    return true;
  }));
  // Compared with client 0 rather than a fixed list, so either claim may win as long as all four
  // agree.
  for (size_t i = 1; i < 4; ++i) EXPECT_EQ(Order(i), Order(0));
  // The claimer's own call came back through the service, not at once.
  EXPECT_EQ(calls[1].size(), 2u);
}

TEST_P(RoomMessages, CallsOfOneSenderKeepTheirOrder) {
  Gather(2);
  for (int n = 0; n < 50; ++n)
    ASSERT_TRUE(views[0]->Rpc("Shot", RpcTarget::Others, {RoomValue(int32_t(n))}));
  ASSERT_TRUE(rig.RunUntil([&] { return calls[1].size() == 50; }));
  // Each call carries its own index, so one swapped or lost call shows up as a mismatch at that
  // position.
  for (int n = 0; n < 50; ++n) EXPECT_EQ(calls[1][n].args[0].AsInt(), n);
}

TEST_P(RoomMessages, EventsGoToTheOthersOrToAllThroughTheServer) {
  Gather(3);
  ASSERT_TRUE(C(0).RaiseEvent(20, RoomValue(int32_t(1)), ReceiverGroup::All));
  ASSERT_TRUE(C(1).RaiseEvent(12, RoomValue(std::vector<int32_t>{3, 1}), ReceiverGroup::Others));
  // Nothing runs at once on the sender.
  EXPECT_TRUE(L(0).events.empty());
  // Event 20 goes to all three clients and event 12 to all but its sender, client 1, which gives
  // the counts 2, 1 and 2.
  ASSERT_TRUE(rig.RunUntil([&] {
    return L(0).events.size() == 2 && L(1).events.size() == 1 && L(2).events.size() == 2;
  }));
  EXPECT_EQ(L(1).lines.back(), "event 20 from 1");
  EXPECT_EQ(L(2).events[1].second, RoomValue(std::vector<int32_t>{3, 1}));
  EXPECT_EQ(L(2).eventSenders, (std::vector<int32_t>{1, 2}));
}

TEST(NetworkViewOffline, CallsToAllRunAtOnceAndCallsToOthersGoNowhere) {
  engine::ManualClock clock;
  engine::World world(clock);
  engine::World::Scope scope(world);
  auto* view = engine::GameObject::Create("offline")->AddComponent<NetworkView>();
  view->SetViewId(10);
  std::vector<int32_t> senders;
  view->RegisterRpc("Go", [&](const RoomValue::Array&, const platform::RpcInfo& info) {
    senders.push_back(info.sender);
  });
  EXPECT_TRUE(view->Rpc("Go", RpcTarget::All));
  EXPECT_TRUE(view->Rpc("Go", RpcTarget::AllViaServer));
  // Outside a room there is nobody else to reach, so the call reports false and the handler does
  // not run: senders stays at two entries, both stamped with actor 1.
  EXPECT_FALSE(view->Rpc("Go", RpcTarget::Others));
  EXPECT_EQ(senders, (std::vector<int32_t>{1, 1}));
  EXPECT_TRUE(view->IsMine());
  EXPECT_EQ(platform::RoomClient::Of(world).FindView(10), view);
}
