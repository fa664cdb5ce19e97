// Martial's matchmaking commands through the local game server on loopback: an owner, a member
// and an observer of one session, each its own player instance, no scene.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "frame/data/ApplicationDataManager.h"
#include "games/martial/flow/MAR_GameDataManager.h"
#include "games/martial/flow/MAR_HostMessages.h"
#include "games/martial/flow/MAR_NetworkWrapper.h"
#include "games/martial/flow/MAR_ReceiverHandler.h"
#include "support/SessionWorlds.h"

namespace martial {
namespace {

using testsupport::Seat;
using Result = common::Constants::MatchingGameResult;
using T = Constants::NetworkDataType;

// What one client's handling ended in.
struct Outcome {
  int cancels = 0;
  std::vector<Result> starts;
  int exitGuides = 0;
  // An input, unlike the other fields: the isMatched action returns it. It starts as a present
  // false, meaning not yet matched; nullopt stands for having no room manager.
  std::optional<bool> matched = false;
};

// Gives each of three players in one session its own world, with a receiver handler, a data
// manager and a message host. The host's actions only record into that seat's Outcome, so a test
// sends a command from one seat and reads who reacted. Commands() shows what the server accepted.
struct MAR_HostGlue : ::testing::Test, testsupport::SessionWorlds {
  MAR_HostGlue()
      : SessionWorlds(
            {"martial_glue", 600, common::Constants::ApplicationID::Martial, "MartialScene"}) {
    UseSeats({&owner, &member, &observer});
  }
  void SetUp() override {
    ASSERT_TRUE(SessionWorlds::SetUp());
    for (Seat* seat : {&owner, &member, &observer}) {
      // Everything below works on the current world, so the scope makes each Instance() and
      // Create() belong to this seat.
      engine::World::Scope scope(*seat->world);
      // Versus is needed for the exit guide, which friend mode never shows.
      common::ApplicationDataManager::Instance()->SetMatchingMode(
          common::Constants::MatchingMode::Versus);
      auto* go = engine::GameObject::Create("MAR_Glue");
      auto* handler = go->AddComponent<MAR_ReceiverHandler>();
      MAR_GameDataManager::Ensure();
      // The lambdas keep this reference. Entries of a std::map do not move when others are
      // inserted, so it stays valid while the later seats are added.
      Outcome& out = outcomes[seat];
      MAR_HostMessages::Actions actions;
      actions.cancelMatching = [&out] { ++out.cancels; };
      actions.startMatching = [&out](Result r) { out.starts.push_back(r); };
      actions.showMatchMakingPlayerExitGuide = [&out] { ++out.exitGuides; };
      actions.isMatched = [&out] { return out.matched; };
      auto messages = std::make_unique<MAR_HostMessages>(actions);
      // The listener captures the bare pointer; hosts keeps the object alive for as long as the
      // connection may call it.
      MAR_HostMessages* m = messages.get();
      connections.push_back(handler->_onReceiveListener.Connect(
          [m](T type, const std::string& data) { m->ReceiverListener(type, data); }));
      hosts.push_back(std::move(messages));
    }
    RunUntil([] { return false; }, 2);
  }
  // Disconnects the listeners before the hosts they point to are destroyed.
  void TearDown() override { connections.clear(); }

  // The condition never holds, so this always runs the full number of frames. Tests use it to let
  // a late or repeated delivery show up in the counts.
  void Settle(int frames = 30) {
    RunUntil([] { return false; }, frames);
  }
  void SetStored(Seat& seat, Result r) {
    In(seat, [r] {
      MAR_GameDataManager::Instance()->SetMatchingGameResult(r);
      return 0;
    });
  }
  // Hands the message straight to the seat's receiver under its channel name. Nothing passes
  // through the server, so Commands() does not grow.
  void Deliver(Seat& seat, T type, const std::string& data) {
    In(seat, [&] {
      MAR_ReceiverHandler::Instance()->DummyReceiveData(std::string(ToString(type)), data);
      return 0;
    });
  }
  std::vector<std::pair<int, std::string>> Channels() const {
    std::vector<std::pair<int, std::string>> list;
    for (const auto& c : Commands()) list.push_back({c.userId, c.channel});
    return list;
  }

  Seat owner = testsupport::MakeSeat("owner", testsupport::SeatRole::Owner);
  Seat member = testsupport::MakeSeat("member");
  Seat observer = testsupport::MakeSeat("observer", testsupport::SeatRole::Observer);
  std::map<Seat*, Outcome> outcomes;
  std::vector<std::unique_ptr<MAR_HostMessages>> hosts;
  std::vector<engine::Connection> connections;
};

TEST_F(MAR_HostGlue, TheOwnersCancelIsDeliveredLocallyAndEveryMemberFollowsTheCommand) {
  In(owner, [] {
    MAR_NetworkWrapper::MARCancelMatching();
    return 0;
  });
  ASSERT_TRUE(RunUntil([&] { return outcomes[&member].cancels > 0; }));
  Settle();
  EXPECT_EQ(outcomes[&owner].cancels, 1);
  EXPECT_EQ(outcomes[&member].cancels, 1);
  EXPECT_EQ(outcomes[&observer].cancels, 0);
  auto commands = Commands();
  // One cancel makes two commands: the request on the Server channel, where 2 is CancelMatching,
  // and then the owner's command to the group, which has no body.
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].channel, "Server");
  EXPECT_EQ(commands[0].message.dump(), "{\"network_data_type\":2}");
  EXPECT_EQ(commands[1].channel, "CancelMatching");
  EXPECT_EQ(commands[1].userId, owner.creds.id);
  EXPECT_TRUE(commands[1].message.is_null());
}

TEST_F(MAR_HostGlue, RetryRestartsEachClientWithItsOwnStoredResult) {
  // The stored results differ on purpose: a result taken from the sender would give the member Win
  // where Lose is expected.
  SetStored(owner, Result::Win);
  SetStored(member, Result::Lose);
  In(owner, [] {
    MAR_NetworkWrapper::MARRetryMatching();
    return 0;
  });
  ASSERT_TRUE(RunUntil([&] { return !outcomes[&member].starts.empty(); }));
  Settle();
  EXPECT_EQ(outcomes[&owner].starts, std::vector<Result>{Result::Win});
  EXPECT_EQ(outcomes[&member].starts, std::vector<Result>{Result::Lose});
  EXPECT_TRUE(outcomes[&observer].starts.empty());
  EXPECT_EQ(Channels(), (std::vector<std::pair<int, std::string>>{
                            {owner.creds.id, "Server"}, {owner.creds.id, "RetryMatching"}}));
}

TEST_F(MAR_HostGlue, AMembersRequestReachesTheOwnerWhoDecidesForEveryone) {
  In(member, [] {
    MAR_NetworkWrapper::MARCancelMatching();
    return 0;
  });
  ASSERT_TRUE(RunUntil([&] { return outcomes[&member].cancels > 0; }));
  Settle();
  EXPECT_EQ(outcomes[&owner].cancels, 1);
  EXPECT_EQ(outcomes[&member].cancels, 1);
  EXPECT_EQ(outcomes[&observer].cancels, 0);
  // The sender changes between the two entries: the member only asks, and the owner's client
  // issues the command that everyone follows.
  EXPECT_EQ(Channels(), (std::vector<std::pair<int, std::string>>{
                            {member.creds.id, "Server"}, {owner.creds.id, "CancelMatching"}}));
}

// A member may post to the Server channel, as the test above does, but not send the command types
// themselves.
TEST_F(MAR_HostGlue, AMembersOwnCommandIsRefusedAndChangesNothing) {
  for (T type : {T::CancelMatching, T::RetryMatching}) {
    std::optional<Network::NetworkResultCode> code;
    In(member, [&] {
      MAR_NetworkWrapper::SendGameData(type, true, [&](const std::shared_ptr<Network>& r) {
        // A missing reply also sets the code, so the wait below ends and the success check still
        // has a value to judge.
        code = r ? r->ResultCode() : Network::NetworkResultCode::OtherError;
      });
      return 0;
    });
    ASSERT_TRUE(RunUntil([&] { return code.has_value(); })) << ToString(type);
    EXPECT_NE(*code, Network::NetworkResultCode::Success) << ToString(type);
  }
  Settle();
  for (Seat* seat : {&owner, &member, &observer}) {
    EXPECT_EQ(outcomes[seat].cancels, 0) << seat->name;
    EXPECT_TRUE(outcomes[seat].starts.empty()) << seat->name;
  }
  // Refused commands are not recorded either.
  EXPECT_TRUE(Commands().empty());
}

TEST_F(MAR_HostGlue, TheServerChannelIsTheOwnersAloneAndUnknownRequestsAreIgnored) {
  // A well-formed cancel request, so it is ignored only because the receiver is not the owner.
  Deliver(member, T::Server, MAR_NetworkWrapper::ServerMessage(T::CancelMatching));
  // Bodies that name no known request. The number 2 would cancel, but the text "2" does not count
  // as it.
  for (const char* body :
       {"{}", "not json", "{\"network_data_type\":\"2\"}", "{\"network_data_type\":7}", "[2]", ""})
    Deliver(owner, T::Server, body);
  Settle(5);
  EXPECT_EQ(outcomes[&member].cancels, 0);
  EXPECT_EQ(outcomes[&owner].cancels, 0);
  EXPECT_TRUE(outcomes[&owner].starts.empty());
  EXPECT_TRUE(Commands().empty());
}

TEST_F(MAR_HostGlue, AChangedGroupBeforeTheMatchShowsTheExitGuide) {
  const int a = owner.creds.id, b = member.creds.id;
  // The JSON library reads a braced pair that starts with a string as an object member, so this
  // gives {"martial":{"user_ids":[...]}}, with the vector as a plain array.
  auto users = [](std::vector<int> ids) {
    nlohmann::json j = {{"martial", {{"user_ids", ids}}}};
    return j.dump();
  };
  struct Case {
    const char* name;
    std::string body;
    int guides;
  } cases[] = {
      {"same order", users({a, b}), 0},
      {"reordered", users({b, a}), 0},
      {"one more", users({a, b, 999}), 1},
      {"one less", users({a}), 1},
      {"one changed", users({a, 999}), 1},
      {"not a list", "{\"martial\":{\"user_ids\":7}}", 0},
      {"text ids", "{\"martial\":{\"user_ids\":[\"1\",\"2\"]}}", 0},
      {"past int32", "{\"martial\":{\"user_ids\":[4294967297]}}", 0},
      {"no record", "[]", 0},
  };
  // Only membership counts, not order: {b, a} shows nothing, while {a, 999} has the right length
  // and still shows the guide. Lists that cannot be read as 32-bit ids show nothing; 4294967297 is
  // 2^32 + 1 and would become 1 if it were cut to 32 bits.
  for (const Case& c : cases) {
    // The same client takes every case, so the count starts again each time.
    outcomes[&member].exitGuides = 0;
    Deliver(member, T::MartialUsersUpdated, c.body);
    EXPECT_EQ(outcomes[&member].exitGuides, c.guides) << c.name;
  }

  const std::string changed = users({a, 999});
  // Assigned in place, so the references held by the member's actions still point to this entry.
  outcomes[&member] = {};
  outcomes[&member].matched = true;
  Deliver(member, T::MartialUsersUpdated, changed);
  outcomes[&member].matched = std::nullopt;
  Deliver(member, T::MartialUsersUpdated, changed);
  // The observer is in versus mode and not matched, so only its role can keep the guide away.
  Deliver(observer, T::MartialUsersUpdated, changed);
  EXPECT_EQ(outcomes[&member].exitGuides, 0) << "matched, or no room manager";
  EXPECT_EQ(outcomes[&observer].exitGuides, 0);
  // Back to the state in which this body does show the guide, which leaves friend mode as the only
  // reason for none.
  outcomes[&member].matched = false;
  In(member, [] {
    common::ApplicationDataManager::Instance()->SetMatchingMode(
        common::Constants::MatchingMode::Friend);
    return 0;
  });
  Deliver(member, T::MartialUsersUpdated, changed);
  EXPECT_EQ(outcomes[&member].exitGuides, 0) << "friend mode";
}

TEST_F(MAR_HostGlue, TheValuesOfTheRunOutliveTheGamesScene) {
  In(owner, [] {
    MAR_GameDataManager* data = MAR_GameDataManager::Instance();
    data->SetRoomMatchPlayCount(4);
    // A second Ensure() must return the existing manager, since a new one would start without the
    // play count set above.
    EXPECT_EQ(MAR_GameDataManager::Ensure(), data) << "one manager per run";
    // The session's own scene is MartialScene; the manager lives in another one and so is not
    // destroyed with the game.
    EXPECT_EQ(data->gameObject()->GetScene()->Name(), "ManagerScene");
    return 0;
  });
}

}  // namespace
}  // namespace martial
