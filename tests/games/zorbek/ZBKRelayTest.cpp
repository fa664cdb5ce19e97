// The barrel game's relay over the local game server on loopback: two seats, no scene.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "games/zorbek/data/ZBKGameDataManager.h"
#include "games/zorbek/net/ZBKNetworkWrapper.h"
#include "games/zorbek/net/ZBKReceiverHandler.h"
#include "server/UserDataManager.h"
#include "support/SessionWorlds.h"

namespace zorbek {
namespace {

using testsupport::Seat;
using Kind = Constants::NetworkDataType;

// Exceptions are turned off: malformed text gives a discarded value instead of throwing, so a bad
// message shows up as a failed comparison.
nlohmann::json Json(const std::string& text) { return nlohmann::json::parse(text, nullptr, false); }

struct Heard {
  Kind kind;
  std::string text;
};

// Runs an owner and a guest in separate worlds against one server. Each seat has a receiver
// handler whose messages go into that seat's log, so a test sends from one seat and then compares
// what both logs hold.
struct ZBKRelay : ::testing::Test, testsupport::SessionWorlds {
  ZBKRelay()
      : SessionWorlds({"zorbek", 600, common::Constants::ApplicationID::Zorbek, "ZorbekScene"}) {
    owner.name = "owner";
    guest.name = "guest";
    owner.owner = true;
    UseSeats({&owner, &guest});
  }
  void SetUp() override {
    ASSERT_TRUE(SessionWorlds::SetUp());
    for (Seat* seat : {&owner, &guest}) {
      // Components belong to the world that is current when they are made, so the scope must be
      // the seat's own world before anything is created.
      engine::World::Scope scope(*seat->world);
      auto* go = engine::GameObject::Create("ZBK");
      go->AddComponent<ZBKGameDataManager>();
      auto* handler = go->AddComponent<ZBKReceiverHandler>();
      // The reference stays valid because the logs are a fixed array in the fixture. A vector of
      // logs that grew could move them under the listener.
      auto& log = heard[seat == &owner ? 0 : 1];
      connections.push_back(
          handler->_onReceiveListener.Connect([&log](Kind kind, const std::string& text) {
            log.push_back({kind, text});
          }));
    }
    // The condition is never true, so the worlds run for the whole limit before a test sends its
    // first message.
    RunUntil([] { return false; }, 2);
  }
  template <class F>
  void In(Seat& seat, F f) {
    engine::World::Scope scope(*seat.world);
    f();
  }
  std::vector<Heard>& Of(Seat& seat) { return heard[&seat == &owner ? 0 : 1]; }
  int Count(Seat& seat, Kind kind) {
    int n = 0;
    for (const Heard& h : Of(seat)) n += h.kind == kind;
    return n;
  }
  // Sends and waits for the reply.
  bool Send(Seat& seat, std::function<void(ZBKNetworkWrapper::Callback)> send) {
    // Two flags, because a refusal is a reply as well: done ends the wait, ok tells how it went.
    // No reply or a null one counts as a failure.
    bool done = false, ok = false;
    In(seat, [&] {
      send([&](const std::shared_ptr<Network>& r) {
        done = true;
        ok = r && r->ResultCode() == Network::NetworkResultCode::Success;
      });
    });
    RunUntil([&] { return done; });
    return ok;
  }
  // The owner's record with `onTurn` on turn, as the owner's set-up sends it.
  std::string RecordWithTurn(int onTurn) {
    ZBKGameData record;
    record.user_ids = std::vector<int32_t>{owner.creds.id, guest.creds.id};
    // onTurn is an index into the user list: 0 puts the owner on turn, 1 the guest.
    record.ModeRuleData().Init(Constants::GameMode::NormalMode, 3, 1, 1,
                               {owner.creds.id, guest.creds.id}, onTurn);
    return record.ToJson();
  }
  // Runs the full limit, so that a message that should not arrive has had time to show up before
  // the counts are read.
  void Settle() {
    RunUntil([] { return false; }, 20);
  }

  Seat owner, guest;
  std::vector<Heard> heard[2];
  std::vector<engine::Connection> connections;
};

// Sends wait for their reply one by one, which fixes the order Create, Server, EndStabbing, Ready
// that the guest's log is indexed by.
TEST_F(ZBKRelay, RequestsAndBroadcastsTravelByteForByteAndReachTheOwnerOnce) {
  const std::string record = RecordWithTurn(0);
  ASSERT_TRUE(Send(
      owner, [&](auto cb) { ZBKNetworkWrapper::SendGameData(Kind::Create, record, false, cb); }));
  ASSERT_TRUE(Send(owner, [](auto cb) { ZBKNetworkWrapper::EndStabbing(4, cb); }));
  // Sent with true, this message also comes back to its sender. Create and Ready are sent with
  // false and do not.
  ASSERT_TRUE(Send(owner, [&](auto cb) {
    ZBKNetworkWrapper::SendGameData(Kind::EndStabbing, record, true, cb);
  }));
  ASSERT_TRUE(Send(
      owner, [&](auto cb) { ZBKNetworkWrapper::SendGameData(Kind::Ready, record, false, cb); }));
  Settle();

  auto posts = RequestsOf(owner, "POST", "general_game/commands");
  // Guards the two indexed reads below.
  ASSERT_GE(posts.size(), 2u);
  EXPECT_EQ(posts[1].body, R"({"command":{"payload":{"identifier":{"channel":"Server"},)"
                           R"("message":{"network_data_type":10,"hole_id":4}}}})");
  // The record is spliced in as raw text, so even a changed space or member order on the way out
  // would fail here.
  EXPECT_EQ(
      posts[0].body,
      R"({"command":{"payload":{"identifier":{"channel":"Create"},"message":)" + record + "}}}");
  // The owner: its request and its broadcast once each by loop-back, never Create or Ready.
  EXPECT_EQ(Count(owner, Kind::Server), 1);
  EXPECT_EQ(Count(owner, Kind::EndStabbing), 1);
  EXPECT_EQ(Count(owner, Kind::Create), 0);
  EXPECT_EQ(Count(owner, Kind::Ready), 0);
  // The loop-back hands the owner its own text, so this is compared as a string and not as JSON.
  EXPECT_EQ(Of(owner)[0].text, R"({"network_data_type":10,"hole_id":4})");
  // The guest hears everything once, the messages as the owner wrote them.
  ASSERT_EQ(Of(guest).size(), 4u);
  EXPECT_EQ(Of(guest)[0].kind, Kind::Create);
  // The server relays the message's members, not its text: compared as JSON.
  EXPECT_EQ(Json(Of(guest)[0].text), Json(record));
  EXPECT_EQ(Of(guest)[1].kind, Kind::Server);
  EXPECT_EQ(Json(Of(guest)[1].text), Json(R"({"network_data_type":10,"hole_id":4})"));
  EXPECT_EQ(Of(guest)[3].kind, Kind::Ready);
}

// Starts with the guest on turn, tries three posts that must be refused, then sends a channel
// nobody knows. A valid stab at the end proves that the receiver still works.
TEST_F(ZBKRelay, ARefusedPostIsNotLoopedBackAndAnUnknownChannelStopsNothing) {
  const std::string record = RecordWithTurn(1);
  ASSERT_TRUE(Send(
      owner, [&](auto cb) { ZBKNetworkWrapper::SendGameData(Kind::Create, record, false, cb); }));
  // The owner is not on turn: its stab is refused and nobody hears of it.
  EXPECT_FALSE(Send(owner, [](auto cb) { ZBKNetworkWrapper::EndStabbing(2, cb); }));
  // This asks for the loop-back, so the refusal has to suppress it: the sender's own count of
  // NextUser must stay 0 too.
  EXPECT_FALSE(Send(
      guest, [&](auto cb) { ZBKNetworkWrapper::SendGameData(Kind::NextUser, record, true, cb); }));
  EXPECT_FALSE(Send(guest, [&](auto cb) {
    ZBKNetworkWrapper::SendGameData(Kind::systemSessionUpdate, "{}", false, cb);
  }));
  // Goes past the wrapper to put an unknown channel name on the wire. Whether the server accepts
  // it does not matter here, only that it has answered before the next send.
  bool sent = false;
  In(guest, [&] {
    NetworkManager::Instance()->GeneralAPISendCommand(
        R"({"command":{"payload":{"identifier":{"channel":"NoSuchKind"},"message":{"a":1}}}})",
        [&](const std::shared_ptr<Network>&) { sent = true; });
  });
  RunUntil([&] { return sent; });
  ASSERT_TRUE(Send(guest, [](auto cb) { ZBKNetworkWrapper::EndStabbing(2, cb); }));
  Settle();
  EXPECT_EQ(Count(owner, Kind::NextUser), 0);
  EXPECT_EQ(Count(guest, Kind::NextUser), 0);
  // A guest does not hear its own request; the other seat does.
  EXPECT_EQ(Count(guest, Kind::Server), 0);
  ASSERT_EQ(Count(owner, Kind::Server), 1) << "the frame after the unknown one arrived";
  EXPECT_EQ(Json(Of(owner).back().text), Json(R"({"network_data_type":10,"hole_id":2})"));
}

}  // namespace
}  // namespace zorbek
