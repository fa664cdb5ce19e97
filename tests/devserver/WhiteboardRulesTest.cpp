/*
 * Exercises the whiteboard rules over HTTP and the push sockets: adding, clearing, undoing,
 * reading the history and compacting a board that grows too long. Each accepted event takes the
 * next id in the session, refused ones take none, and an event is pushed to the members other than
 * its sender. Compacting is a handshake: past the threshold the answer to one member's event asks
 * for a snapshot, and that member then replaces the older events with it. The helpers build the
 * request bodies, so the tests mostly read as lists of events and expected ids.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devserver/DevServerFixture.h"
#include "devtools/server/whiteboard/WhiteboardRules.h"
#include "server/whiteboard/WBUnifyTextureData.h"

namespace devserver::testing {
namespace {

using whiteboard::WhiteboardRules;

// A whiteboard session of players 0 and 1, each with a push socket, on a board that fills up
// after twelve events and asks to compact past six, leaving the newest two.
class WhiteboardRulesTest : public DevServerFixture {
 protected:
  ServerSettings Settings() override {
    ServerSettings s;
    s.defaultGameRules = false;
    return s;
  }
  void SetUp() override {
    DevServerFixture::SetUp();
    whiteboard::WhiteboardSettings settings;
    settings.capacity = 12;
    settings.unifyThreshold = 6;
    settings.leaveCount = 2;
    server->AddGameRules(std::make_shared<WhiteboardRules>(settings));
    sessionId = CreateSession(2, 6);
    base = SessionPath(sessionId) + "/whiteboard";
    // Both sockets are open before the first event, so the first frame a test reads is the first
    // event pushed to that player.
    for (int i = 0; i < 2; ++i) sockets.push_back(SocketFor(i));
  }

  // The data travels as a string inside the JSON, so samples, undo orders and snapshots are
  // themselves JSON text that dump() escapes.
  static std::string Body(const std::string& type, const std::string& data) {
    return nlohmann::json{{"whiteboard_event", {{"type", type}, {"data", data}}}}.dump();
  }
  HttpResult Post(int player, const std::string& type, const std::string& data,
                  const Headers& extra = {}) {
    return ClientFor(player).Request(boost::beast::http::verb::post, base + "/whiteboard_events",
                                     Body(type, data), extra);
  }
  // The second default sample starts with the pair -1, -1, which is accepted, although a lone -1
  // as in [-1,5,0,0] is refused.
  HttpResult Add(int player, const std::string& samples = "[[1,2,3,1],[-1,-1,3,1]]",
                 const Headers& extra = {}) {
    return Post(player, WhiteboardRules::kAdd, samples, extra);
  }
  HttpResult Undo(int player, int order) {
    return Post(player, WhiteboardRules::kUndo, "{\"order\": " + std::to_string(order) + "}");
  }
  // The id names the last event the snapshot covers; the stored snapshot takes that id over.
  HttpResult Unify(int player, int id, const std::string& snapshot) {
    return ClientFor(player).Patch(base + "/whiteboard_events/" + std::to_string(id),
                                   Body(WhiteboardRules::kUnify, snapshot));
  }
  static std::string Snapshot(int width, int height) {
    ::whiteboard::WBUnifyTextureData codec;
    // One default colour for each pixel, so the snapshot agrees with the size it states, whether
    // or not that is the board's.
    codec.ToJson(width, height, std::vector<engine::Color>(static_cast<size_t>(width * height)));
    return codec.GetString();
  }
  // Returns the ids in the order the server lists them, so comparing with a vector checks the
  // order as well. A missing id shows up as 0.
  std::vector<int> HistoryIds(const std::string& query = "") {
    auto got = ClientFor(0).Get(base + query);
    EXPECT_EQ(got.status, 200u) << got.body;
    std::vector<int> ids;
    for (const auto& e : got.json["whiteboard_events"]) ids.push_back(e.value("id", 0));
    return ids;
  }
  int Id(int index) const { return players[static_cast<std::size_t>(index)].id; }

  int sessionId = 0;
  std::string base;
  std::vector<std::unique_ptr<DevServerTestSocket>> sockets;
};

TEST_F(WhiteboardRulesTest, AnAddGetsTheNextIdAndGoesToTheOthersOnly) {
  auto first = Add(0);
  ASSERT_EQ(first.status, 200u) << first.body;
  const auto& event = first.json["whiteboard_event"];
  EXPECT_EQ(event.value("id", 0), 1);
  EXPECT_EQ(event.value("user_id", 0), Id(0)) << "the user comes from the token";
  EXPECT_EQ(event.value("type", ""), "WhiteboardEvent::Add");
  EXPECT_EQ(first.json.value("chat_group_room_session_id", 0), sessionId);
  // The fallback is the opposite of what is expected, so an answer without the field fails too.
  EXPECT_FALSE(first.json.value("unify_request", true));
  auto pushed = sockets[1]->ReadChannelFrame();
  ASSERT_TRUE(pushed);
  EXPECT_EQ((*pushed)["identifier"].value("channel", ""), "WhiteboardEvent");
  EXPECT_EQ((*pushed)["message"]["whiteboard_event"], event);
  ASSERT_EQ(Add(1).status, 200u);
  auto own = sockets[0]->ReadChannelFrame();
  ASSERT_TRUE(own);
  EXPECT_EQ((*own)["message"]["whiteboard_event"].value("id", 0), 2)
      << "the sender's first push is the other's event, not its own";
}

TEST_F(WhiteboardRulesTest, RefusesAddsThatAreEmptyTooLongOrOffTheBoard) {
  std::string long201 = "[";
  // Each of the 201 samples is valid by itself, so only their number can be the reason for the
  // refusal.
  for (int i = 0; i < 201; ++i) long201 += std::string(i ? "," : "") + "[1,1,0,0]";
  long201 += "]";
  // The coordinates stop one short of the board's size: 512 and 1080 are refused on a board of 512
  // by 1080. The other cases break one thing each, such as a third value of 6, a fourth of 4, a
  // missing value or a fraction.
  for (const std::string& data :
       {std::string("[]"), long201, std::string("[[512,0,0,0]]"), std::string("[[0,1080,0,0]]"),
        std::string("[[-1,5,0,0]]"), std::string("[[1,1,6,0]]"), std::string("[[1,1,0,4]]"),
        std::string("[[1,1,0]]"), std::string("[[1.5,1,0,0]]"), std::string("nope")})
    EXPECT_EQ(Add(0, data).status, 422u) << data;
  EXPECT_EQ(Post(0, "WhiteboardEvent::Other", "").status, 422u);
  // None of the refused events was stored.
  EXPECT_TRUE(HistoryIds().empty());
}

// An Undo is stored as an event with its own id and does not remove its target. Here the Add is 1,
// the Clear 2 and the two accepted undos 3 and 4; the four refused ones leave no gap.
TEST_F(WhiteboardRulesTest, OnlyTheSendersOwnLiveAddOrClearCanBeUndone) {
  ASSERT_EQ(Add(0).status, 200u);                                       // 1
  ASSERT_EQ(Post(1, WhiteboardRules::kClear, "ignored").status, 200u);  // 2
  EXPECT_EQ(Undo(1, 1).status, 403u) << "another member's Add";
  EXPECT_EQ(Undo(0, 9).status, 403u) << "an unknown id";
  auto undone = Undo(0, 1);
  ASSERT_EQ(undone.status, 200u);
  EXPECT_EQ(undone.json["whiteboard_event"].value("id", 0), 3);
  EXPECT_EQ(Undo(0, 1).status, 403u) << "already withdrawn";
  EXPECT_EQ(Undo(0, 3).status, 403u) << "an Undo itself";
  EXPECT_EQ(Undo(1, 2).status, 200u) << "the member's own Clear";
  EXPECT_EQ(HistoryIds(), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(WhiteboardRulesTest, AResentAddWithItsRequestKeyIsStoredOnce) {
  auto first = Add(0, "[[1,2,3,1]]", {{"Idempotency-Key", "batch-1"}});
  auto again = Add(0, "[[1,2,3,1]]", {{"Idempotency-Key", "batch-1"}});
  ASSERT_EQ(first.status, 200u);
  ASSERT_EQ(again.status, 200u);
  // The second answer equals the first down to the event id, so a client that lost the first one
  // can send again without drawing twice.
  EXPECT_EQ(again.json, first.json);
  EXPECT_EQ(Add(1, "[[1,2,3,1]]", {{"Idempotency-Key", "batch-1"}})
                .json["whiteboard_event"]
                .value("id", 0),
            2)
      << "keys are the sender's own";
  EXPECT_EQ(HistoryIds(), (std::vector<int>{1, 2}));
}

TEST_F(WhiteboardRulesTest, AFullBoardAnswers422AndAsksOneMemberToCompact) {
  // The two players take turns and player 1 sends the odd events. Six events only reach the
  // threshold, so nobody is asked yet.
  for (int i = 1; i <= 6; ++i) {
    auto r = Add(i % 2);
    ASSERT_EQ(r.status, 200u);
    EXPECT_FALSE(r.json.value("unify_request", true)) << i;
  }
  // The seventh event passes the threshold, and its sender, player 1, is the one asked.
  auto asked = Add(1);  // 7: past the threshold
  EXPECT_TRUE(asked.json.value("unify_request", false));
  EXPECT_EQ(asked.json.value("unify_leave_count", 0), 2);
  EXPECT_FALSE(Add(0).json.value("unify_request", true)) << "one member is asked at a time";
  // Events 9 to 12 fill the capacity of twelve, so the next Add finds no room.
  for (int i = 9; i <= 12; ++i) ASSERT_EQ(Add(1).status, 200u);
  EXPECT_EQ(Add(1).status, 422u) << "full";

  const std::string snapshot = Snapshot(512, 1080);
  EXPECT_EQ(Unify(0, 10, snapshot).status, 403u) << "only the member asked";
  // With 12 as the newest event, leaving two means covering up to 10; a snapshot at 11 would leave
  // only event 12.
  EXPECT_EQ(Unify(1, 11, snapshot).status, 422u) << "it must leave the newest two";
  EXPECT_EQ(Unify(1, 10, Snapshot(4, 4)).status, 422u) << "not the board's size";
  // The stated size is the board's, so this refusal has to come from the data. None of the four
  // refused tries uses up the request, as the next one succeeds.
  EXPECT_EQ(Unify(1, 10, R"({"width":512, "height":1080,"data":"iVBO"})").status, 422u);
  auto unified = Unify(1, 10, snapshot);
  ASSERT_EQ(unified.status, 200u) << unified.body;
  EXPECT_EQ(unified.json["whiteboard_event"].value("id", 0), 10);
  // The snapshot stands at 10 in place of events 1 to 10, followed by the two that were left.
  EXPECT_EQ(HistoryIds(), (std::vector<int>{10, 11, 12}));
  EXPECT_EQ(Add(0).json["whiteboard_event"].value("id", 0), 13) << "room again, ids go on";
  EXPECT_EQ(Unify(1, 11, snapshot).status, 403u) << "the request was used";
  bool sawUnify = false;
  // Player 1's eight earlier events wait in this socket ahead of the snapshot, so frames are read
  // until it appears or none are left.
  while (auto frame = sockets[0]->ReadChannelFrame()) {
    if ((*frame)["message"]["whiteboard_event"].value("type", "") == "WhiteboardEvent::Unify") {
      sawUnify = true;
      break;
    }
  }
  EXPECT_TRUE(sawUnify) << "the snapshot is pushed to the others";
}

TEST_F(WhiteboardRulesTest, TheHistoryIsInIdOrderWithAnOptionalBareRange) {
  for (int i = 0; i < 4; ++i) ASSERT_EQ(Add(0).status, 200u);
  EXPECT_EQ(HistoryIds(), (std::vector<int>{1, 2, 3, 4}));
  // Both ends of the range are included; a single number means from that id to the newest.
  EXPECT_EQ(HistoryIds("?2&3"), (std::vector<int>{2, 3}));
  EXPECT_EQ(HistoryIds("?3"), (std::vector<int>{3, 4}));
  EXPECT_EQ(ClientFor(0).Get(base + "?a&1").status, 422u);
  EXPECT_EQ(ClientFor(0).Get(base).json.value("chat_group_room_session_id", 0), sessionId);
}

}  // namespace
}  // namespace devserver::testing
