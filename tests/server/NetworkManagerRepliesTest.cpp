// How the request methods read their replies, on a fake HTTP client.
#include <gtest/gtest.h>

#include "support/ServerTestPlayer.h"

using platform::FakeHttpClient;
using platform::HttpOutcome;
using servertest::ServerTestPlayer;

namespace {

class NetworkManagerRepliesTest : public ::testing::Test {
 protected:
  // Members are initialized in declaration order: the player first, then the fake client taken
  // from it, then the scope on its world. Moving the fields below would break this.
  NetworkManagerRepliesTest() : http(player.UseFakeHttp()), scope(player.world) {
    player.Connect("http://api.test", "tok", "dev", 1, 2, 3);
  }
  void ReplyWith(int status, std::string body) {
    // Status and body are captured by value because the responder is kept and answers later
    // requests, after this call has returned.
    http->SetResponder([status, body](const platform::HttpRequest&) {
      return std::optional<platform::HttpResult>(FakeHttpClient::Reply(status, body));
    });
  }
  // Stands for a request that ends without any reply, which the methods must treat differently
  // from an error status.
  void FailAlways() {
    http->SetResponder([](const platform::HttpRequest&) {
      return std::optional<platform::HttpResult>(FakeHttpClient::Failure(HttpOutcome::Error));
    });
  }
  // Advances time in steps of 0.1, so the default of 6 seconds makes 60 steps.
  void Settle(double seconds = 6) { player.Advance(seconds, 0.1); }

  ServerTestPlayer player;
  std::shared_ptr<FakeHttpClient> http;
  // Declared last so that it is destroyed first, while the player's world still exists.
  engine::World::Scope scope;
};

}  // namespace

TEST_F(NetworkManagerRepliesTest, JoinRoomReportsTheFirstErrorEvenWithStatus200) {
  struct Case {
    int status;
    const char* body;
    bool record;
    // The first entry of errors is the message: a string is passed as it is, another value as its
    // JSON text, and an empty array as the text []. A 500 with an empty body gives neither a
    // record nor an error, so callers must handle both being absent.
    std::optional<std::string> error;
  } cases[] = {
      {200, R"({"errors":["room is full","second"]})", false, "room is full"},
      {200, R"({"errors":[]})", false, "[]"},
      {422, R"({"errors":[{"code":7}]})", false, R"({"code":7})"},
      {200, R"({"chat_group_room":{"id":2,"name":"Party","chat_group_id":1}})", true, std::nullopt},
      {500, "", false, std::nullopt},
  };
  for (const auto& c : cases) {
    ReplyWith(c.status, c.body);
    int calls = 0;
    std::optional<NetJoinRoomData> record;
    std::optional<std::string> error;
    // The callback writes to locals of this pass by reference, so it has to run within the Settle
    // below.
    player.net->JoinRoom([&](const auto& r, const auto& e) {
      ++calls;
      record = r;
      error = e;
    });
    Settle();
    ASSERT_EQ(calls, 1) << c.body;
    EXPECT_EQ(record.has_value(), c.record) << c.body;
    EXPECT_EQ(error, c.error) << c.body;
    if (record) {
      EXPECT_EQ(record->chat_group_room.name, "Party");
    }
  }
}

TEST_F(NetworkManagerRepliesTest, ReadsRecordsAndFindsGroupsAndRoomsWithAllTheGivenUsers) {
  ReplyWith(200, R"({"chat_groups":[
      {"id":5,"type":"ChatGroup::Group","users":[{"id":1},{"id":2},{"id":3}]},
      {"id":6,"type":"ChatGroup::Individual","users":[{"id":1}]},
      {"id":7,"type":"Other","users":[{"id":3},{"id":1}]}]})");
  std::vector<int32_t> groups;
  // A group matches if it has all the given users, in any order and with others besides. Group 5
  // has 1, 2, 3 and group 7 has 3, 1; group 6 lacks 3. The type plays no part, since 7 is of an
  // unknown one.
  player.net->GetChatGroupID({1, 3}, [&](const std::vector<int32_t>& ids) { groups = ids; });
  std::optional<NetChatGroupDataArray> all;
  // Sent while the first request may still be open; the same responder answers both, and each
  // callback gets its own result.
  player.net->GetChatGroupData([&](const auto& r) { all = r; });
  Settle();
  EXPECT_EQ(groups, (std::vector<int32_t>{5, 7}));
  ASSERT_TRUE(all);
  ASSERT_EQ(all->chat_groups.size(), 3u);
  EXPECT_EQ(all->chat_groups[0].GroupType(), NetChatGroupData::Type::Group);
  EXPECT_EQ(all->chat_groups[1].GroupType(), NetChatGroupData::Type::Individual);
  // A type text that isn't known becomes None and does not spoil the rest of the record.
  EXPECT_EQ(all->chat_groups[2].GroupType(), NetChatGroupData::Type::None);

  ReplyWith(
      200,
      R"({"chat_group_rooms":[{"id":8,"users":[{"id":1}]},{"id":9,"users":[{"id":1},{"id":4}]},{"id":10,"users":[{"id":4},{"id":1}]}]})");
  int32_t room = 0;
  // Unlike the group search this returns one id. Room 8 lacks user 4, and both 9 and 10 have the
  // two users, so the earlier one wins.
  player.net->GetChatGroupRoomID(1, {1, 4}, [&](int32_t id) { room = id; });
  Settle();
  EXPECT_EQ(room, 9);
  player.net->GetChatGroupRoomID(1, {77}, [&](int32_t id) { room = id; });
  Settle();
  // No match is reported as -1 through the callback. The variable held 9 before, so an unanswered
  // call would show.
  EXPECT_EQ(room, -1);

  ReplyWith(200, "{broken");
  int calls = 0;
  // Both results start out filled, so they can be empty at the end only if the callbacks ran and
  // passed nothing. A body that can't be parsed still has to call back.
  std::optional<NetChatGroupRoomDataArray> rooms = NetChatGroupRoomDataArray{};
  player.net->GetChatGroupRoomID(1, [&](const auto& r) {
    ++calls;
    rooms = r;
  });
  std::optional<NetUserListDataArray> list = NetUserListDataArray{};
  player.net->GetUserList([&](const auto& r) { list = r; });
  Settle();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(rooms);
  EXPECT_FALSE(list);
}

TEST_F(NetworkManagerRepliesTest, ReadsTheMatchingReplies) {
  struct Case {
    const char* body;
    common::Constants::MatchingGameResult expected;
  } cases[] = {
      {R"({"matching_game":{}})", common::Constants::MatchingGameResult::Lose},
      {R"({"matching_game":{"before_result":""}})", common::Constants::MatchingGameResult::Lose},
      {R"({"matching_game":{"before_result":"draw"}})",
       common::Constants::MatchingGameResult::Draw},
      {R"({"matching_game":{"before_result":"win"}})", common::Constants::MatchingGameResult::Win},
      {R"({"matching_game":{"before_result":"tie"}})", common::Constants::MatchingGameResult::None},
  };
  for (const auto& c : cases) {
    ReplyWith(200, c.body);
    std::optional<MatchingGamePreparationResponse> r;
    player.net->MatchingGamePreparation([&](const auto& got) { r = got; });
    Settle(1);
    ASSERT_TRUE(r) << c.body;
    EXPECT_EQ(r->matching_game.beforeResult(), c.expected) << c.body;
  }
  ReplyWith(
      200,
      R"({"matching_game":{"text":"GG","reward":{"text":"+10","image":""},"can_next_matching":true}})");
  std::optional<MatchingGameResultResponse> result;
  player.net->MatchingGameResult(common::Constants::MatchingGameResult::Win,
                                 [&](const auto& got) { result = got; });
  Settle(1);
  ASSERT_TRUE(result);
  // The reward here has a text but an empty image, and that does not count as a reward, though the
  // text can still be read.
  EXPECT_FALSE(result->matching_game.hasReward());
  EXPECT_EQ(result->matching_game.RewardText(), "+10");
  EXPECT_EQ(result->matching_game.Text(), "GG");
  EXPECT_TRUE(result->matching_game.can_next_matching);

  // An error status is no record, even with an object for a body: the previous result is
  // unknown rather than a loss, and a result gives nothing to go on with.
  ReplyWith(500, R"({"errors":["server"]})");
  // Filled in advance, so the empty value checked below must have come from the callback.
  std::optional<MatchingGamePreparationResponse> failed = MatchingGamePreparationResponse{};
  player.net->MatchingGamePreparation([&](const auto& got) { failed = got; });
  Settle();
  EXPECT_FALSE(failed);
  ReplyWith(422, R"({"matching_game":{"text":"x","can_next_matching":true}})");
  result = MatchingGameResultResponse{};
  player.net->MatchingGameResult(common::Constants::MatchingGameResult::Win,
                                 [&](const auto& got) { result = got; });
  Settle();
  EXPECT_FALSE(result);

  FailAlways();
  int calls = 0;
  // With no reply at all the callback still runs, once and without a record, so a caller waiting
  // for the result is not left hanging.
  player.net->MatchingGameResult(common::Constants::MatchingGameResult::Lose, [&](const auto& got) {
    ++calls;
    EXPECT_FALSE(got);
  });
  Settle();
  EXPECT_EQ(calls, 1);
}

TEST_F(NetworkManagerRepliesTest, DrawingEventsComeBackOnceWithTheSentTypeAndData) {
  // The reply has a type and data of its own, unlike those sent, to show which side wins: the
  // event passed on keeps what was sent and takes just id and user_id from the server.
  ReplyWith(201, R"({"drawing_quiz_event":{"type":"server","data":"server","id":41,"user_id":8}})");
  std::vector<std::pair<drawing_quiz::DQReceiveEventData, int32_t>> got;
  // Stores the event with its status. Results of all calls collect in one list, so the indexes
  // below follow the order of the calls.
  auto keep = [&](const drawing_quiz::DQReceiveEventData& e, int32_t s) { got.emplace_back(e, s); };
  player.net->DrawingQuizEventUndo(5, false, keep);
  Settle(1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].first.drawing_quiz_event.type, "DrawingQuizEvent::Undo");
  EXPECT_EQ(got[0].first.drawing_quiz_event.data, "{\"time\": 5}");
  EXPECT_EQ(got[0].first.drawing_quiz_event.id, 41);
  EXPECT_EQ(got[0].first.drawing_quiz_event.user_id, 8);
  EXPECT_EQ(got[0].second, 201);

  FailAlways();
  player.net->DrawingQuizEventClear(6, false, keep);
  Settle();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[1].first.drawing_quiz_event.type, "DrawingQuizEvent::Clear");
  // Without a reply the event still names what was sent, but its id is 0 and so is the status. A
  // locally answered event can also have id 0, so the status is what tells them apart.
  EXPECT_EQ(got[1].first.drawing_quiz_event.id, 0);
  EXPECT_EQ(got[1].second, 0);

  // Answered locally: no request, ids counting up, the local user, status 200.
  http->Clear();
  common::UserDataManager::SetUserID(12);
  player.net->DrawingQuizEventClear(1, true, keep);
  player.net->DrawingQuizEventUndo(2, true, keep);
  EXPECT_TRUE(http->Requests().empty());
  // No time is advanced before this check: a local answer arrives inside the call itself, so the
  // callback must be ready to run before the method returns.
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[2].first.drawing_quiz_event.id, 0);
  EXPECT_EQ(got[3].first.drawing_quiz_event.id, 1);
  EXPECT_EQ(got[3].first.drawing_quiz_event.user_id, 12);
  EXPECT_EQ(got[3].second, 200);
}

TEST_F(NetworkManagerRepliesTest, AWhiteboardEventWithoutAReplyStillCallsBackOnce) {
  FailAlways();
  struct WB {
    std::string ToCompactJson() const { return "[1,1,0,0]"; }
  };
  int calls = 0;
  // Starts at -1 so that the 0 expected for a missing reply can't be mistaken for an untouched
  // value.
  int32_t status = -1;
  // The inner braces make one default element; the list sent is not empty.
  player.net->WhiteboardEventAdd(std::vector<WB>{{}}, [&](const auto& e, int32_t s) {
    ++calls;
    status = s;
    EXPECT_EQ(e.whiteboard_event.type, "WhiteboardEvent::Add");
    EXPECT_EQ(e.whiteboard_event.data, "[[1,1,0,0]]");
  });
  int history = 0;
  player.net->WhiteboardGetHistory({}, [&](const auto& h) {
    ++history;
    EXPECT_FALSE(h);
  });
  Settle();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(history, 1);
}

TEST_F(NetworkManagerRepliesTest, ShieldsGoUpBeforeSendingAndDownBeforeTheCallback) {
  std::vector<std::string> order;
  // A shield is a pair of functions, one to show it and one to hide it. Quorvel and the work timer
  // each have their own, so the labels tell which one moved.
  player.net->QuorvelShield() = {[&] { order.push_back("show"); },
                                 [&] { order.push_back("hide"); }};
  player.net->WorkTimerShield() = {[&] { order.push_back("wt-show"); },
                                   [&] { order.push_back("wt-hide"); }};
  http->SetResponder([&](const platform::HttpRequest&) {
    order.push_back("send");
    return std::optional<platform::HttpResult>(FakeHttpClient::Reply(200, "{}"));
  });
  player.net->QuorvelVote(3, [&](const std::shared_ptr<Network>&) { order.push_back("callback"); });
  Settle(1);
  // The shield is down before the callback runs, so a callback that opens something or sends again
  // does not have it lowered afterwards by the finished request.
  EXPECT_EQ(order, (std::vector<std::string>{"show", "send", "hide", "callback"}));

  // Two at once: shown twice, and the first answer lowers it.
  order.clear();
  // An empty responder leaves requests open until CompleteNext answers them, which lets the test
  // look at the state in between.
  http->SetResponder({});
  player.net->QuorvelNext(1, {});
  player.net->WorkTimerStopTimer({});
  player.net->QuorvelGetInfo({});  // a read: no shield
  EXPECT_EQ(order, (std::vector<std::string>{"show", "wt-show"}));
  // Answers the oldest open request, QuorvelNext. The work timer's shield stays up because its own
  // request is still open.
  http->CompleteNext(FakeHttpClient::Reply(200, "{}"));
  Settle(0.2);
  EXPECT_EQ(order, (std::vector<std::string>{"show", "wt-show", "hide"}));
  // This is the timer's answer. An error status lowers the shield just as a success does;
  // otherwise the screen would stay blocked. The read answered next adds no entry to the order.
  http->CompleteNext(FakeHttpClient::Reply(500, "{}"));
  http->CompleteNext(FakeHttpClient::Reply(200, "{}"));
  Settle(0.2);
  EXPECT_EQ(order, (std::vector<std::string>{"show", "wt-show", "hide", "wt-hide"}));

  // An observer's shielded request shows nothing and sends nothing.
  order.clear();
  http->Clear();
  player.app->SetIsObserver(true);
  int calls = 0;
  player.net->QuorvelVote(3, [&](const std::shared_ptr<Network>&) { ++calls; });
  player.net->WorkTimerSetComment(1, "x", [&](const std::shared_ptr<Network>&) { ++calls; });
  Settle(2);
  EXPECT_TRUE(order.empty());
  EXPECT_TRUE(http->Requests().empty());
  // The callback is not run either, so code that must go on for observers can't rely on it.
  EXPECT_EQ(calls, 0);
}

// The callback means that an endpoint was stored. Without one it is not called at all, unlike the
// record requests, which call back with nothing.
TEST_F(NetworkManagerRepliesTest, TheEndpointQueryStoresTheEndpointOrStopsWithoutOne) {
  ReplyWith(200, R"({"endpoint":"ws://push.test/cable"})");
  int done = 0;
  player.net->UpdateWebSocketEndPoint([&] { ++done; });
  Settle(1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(player.net->WS_ENDPOINT(), "ws://push.test/cable");

  // A number, a missing key and an empty body are all treated alike: the earlier endpoint stays in
  // use and the counter stays at 1.
  for (const char* body : {R"({"endpoint":7})", "{}", ""}) {
    ReplyWith(200, body);
    player.net->UpdateWebSocketEndPoint([&] { ++done; });
    Settle(1);
  }
  EXPECT_EQ(done, 1);
  EXPECT_EQ(player.net->WS_ENDPOINT(), "ws://push.test/cable");

  ReplyWith(
      200,
      R"({"ok":true,"payload":{"chat_group_room_session_id":77,"websocket_endpoint":"ws://other/"}})");
  player.net->GeneralAPIGetInfo([&] { ++done; });
  Settle(1);
  EXPECT_EQ(done, 2);
  EXPECT_EQ(player.net->ChatGroupRoomSessionID(), 77);
  EXPECT_EQ(player.net->WS_ENDPOINT(), "ws://other/");
}

TEST(NetworkManagerCommands, NameTheirChannelsAndBuildTheirEnvelopes) {
  using N = NetworkManager;
  // Without a message the key is left out altogether, not written as null.
  EXPECT_EQ(N::Compact(N::CreateGeneralAPIBaseJson("CancelMatching", std::nullopt)),
            R"({"command":{"payload":{"identifier":{"channel":"CancelMatching"}}}})");
  EXPECT_EQ(
      N::Compact(N::MARCreateGeneralAPIBaseJson(martial::NetworkDataType::RetryMatching,
                                                std::string_view(R"({"a":1})"))),
      R"({"command":{"payload":{"identifier":{"channel":"RetryMatching"},"message":{"a":1}}}})");
  EXPECT_EQ(N::GetZBKNetworkDataTypeByChannel("systemSessionUpdate"),
            zorbek::NetworkDataType::systemSessionUpdate);
  // The lookup is case sensitive, and this channel starts with a small letter while StartStabbing
  // has a capital. An unknown name gives None.
  EXPECT_EQ(N::GetZBKNetworkDataTypeByChannel("SystemSessionUpdate"),
            zorbek::NetworkDataType::None);
  EXPECT_EQ(N::GetZBKNetworkDataTypeByChannel("StartStabbing"),
            zorbek::NetworkDataType::StartStabbing);
  EXPECT_EQ(N::GetZBKChannelByNetworkDataType(zorbek::NetworkDataType::EndStabbing), "EndStabbing");
  // 99 is no named value of the enum, so the result is an empty name.
  EXPECT_EQ(N::GetZBKChannelByNetworkDataType(static_cast<zorbek::NetworkDataType>(99)), "");
  EXPECT_EQ(N::Compact(N::createJsonObjectForServer(zorbek::NetworkDataType::Result)),
            R"({"network_data_type":16})");
  EXPECT_EQ(roulette::ChannelOf(roulette::NetworkDataType::EditRule), "EditRule");
  // This type has no channel of its own here, and the lookup says so with an empty optional where
  // the zorbek one gives an empty string.
  EXPECT_EQ(roulette::ChannelOf(roulette::NetworkDataType::SystemSessionUpdate), std::nullopt);
  EXPECT_EQ(
      N::Compact(N::CreateGeneralAPIBaseJson(roulette::NetworkDataType::RouletteStart,
                                             std::string_view(R"({"s":[1]})"))),
      R"({"command":{"payload":{"identifier":{"channel":"RouletteStart"},"message":{"s":[1]}}}})");
}
