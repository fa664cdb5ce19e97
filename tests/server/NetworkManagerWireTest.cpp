// Every request method against the local game server: verb, path, headers in order, exact body
// bytes, and the observer guard.
#include <gtest/gtest.h>

#include "devtools/server/GameServer.h"
#include "support/ServerTestPlayer.h"

using servertest::ServerTestPlayer;

namespace {

// Stands in for one drawing quiz stroke point. The DrawingQuizEventAdd row passes two of these and
// expects their JSON texts joined inside one outer array.
struct DQSample {
  int32_t x, y;
  int64_t time;
  std::string ToCompactJson() const {
    // Keeps the order x, y, time with no spaces, because the body is compared byte for byte: {1,
    // 2, 100} becomes [1,2,100].
    return "[" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(time) + "]";
  }
};
// Whiteboard counterpart of DQSample, with four numbers per sample. The field order matters twice:
// the rows fill it by position, and ToCompactJson writes it in the same order.
struct WBSample {
  int32_t x, y, color, thickness;
  std::string ToCompactJson() const {
    return "[" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(color) + "," +
           std::to_string(thickness) + "]";
  }
};
// Has no ToCompactJson, unlike the two sample types above. The expected LoomletEventAdd body
// spells each point as an object with "x" and "y" keys, not as a bare array.
struct Pen {
  int32_t x, y;
};
// Input for WhiteboardUnify. The id ends up in the path, as whiteboard_events/42, and the text
// from textureData becomes the "data" string of the body.
struct Snapshot {
  int32_t id = 42;
  struct {
    // The space after the first comma has to reappear in the expected body. That holds the client
    // to embedding this text as an escaped string, not parsing it and writing it again in compact
    // form.
    std::string GetString() const { return R"({"width":2, "height":1,"data":"iVBORw0="})"; }
  } textureData;
};
// The defaults are the whole input of the RLTEditItem row, so changing one means changing that
// row's expected message. The quote inside text must come out escaped, as a\"b.
struct Item {
  int32_t id = 1, ratio = 30;
  std::string text = "a\"b";
  int32_t colorID = 2;
};

// Selects which header list Expected builds. Standard is the shared identity set, Json adds a
// content type, General adds three more headers around that set, and None means an empty list.
enum class Headers { Standard, Json, General, None };

using Done = std::function<void()>;
// One request and what the server should see of it. Check runs call, then compares the recorded
// request with the other fields. The two flags come last and have defaults, so most rows leave
// them out.
struct Row {
  const char* name;
  // Must hand Done to the request in whatever callback shape that request takes, because Check
  // counts these calls to learn that the reply has arrived.
  std::function<void(NetworkManager&, Done)> call;
  const char* method;
  std::string path;  // "{S}" is the session path
  // Independent of body: several rows, such as WorkTimerStopTimer, expect a JSON content type
  // together with an empty body.
  Headers headers;
  std::string body;
  // True when the client must drop the request for an observer. A row that leaves it false is
  // expected to go out in the observer run as well.
  bool guarded = false;
  // False for a request that takes no callback, such as Ready. Check then waits only for the
  // recorded request and expects a count of zero.
  bool callsBack = true;
};

// Adapts Done to requests that answer with text. The reply itself is ignored, since these rows
// test only what was sent. Done is captured by value because the callback runs after this function
// has returned.
NetworkManager::TextCallback Text(Done d) {
  return [d](const std::string&) { d(); };
}
// Same adapter for requests that answer with a Network object, which is likewise ignored.
NetworkManager::NetworkCallback Net(Done d) {
  return [d](const std::shared_ptr<Network>&) { d(); };
}

// Builds the expected body of a general game command. The message is raw JSON and is inserted
// without quoting, so Cmd("AddItem", {"id":4}) gives
// {"command":{"payload":{"identifier":{"channel":"AddItem"},"message":{"id":4}}}}.
std::string Cmd(const std::string& channel, const std::string& message = "") {
  // An empty message leaves the key out altogether. This differs from passing the text null, which
  // yields "message":null, as the ZBKCreate (empty) row expects.
  std::string m = message.empty() ? "" : ",\"message\":" + message;
  return R"({"command":{"payload":{"identifier":{"channel":")" + channel + "\"}" + m + "}}}";
}

// GoogleTest builds a new fixture for each test, so each one has its own server, connected player
// and session. SetUp talks to the server through the same client that the tests examine, so its
// requests are recorded too and must be cleared before a test looks at the record.
class NetworkManagerWireTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.RecordRequests();
    port = server.Start(0);
    // A port of 0 is treated as a failed start. The fatal assertion leaves SetUp at once, and
    // GoogleTest then skips the test body.
    ASSERT_NE(port, 0) << server.LastError();
    creds = server.Players()[0];
    // Lasts only until SetUp returns, which is why Check and the tests that call the client
    // directly open a scope of their own.
    engine::World::Scope scope(player.world);
    player.Connect(server.BaseUrl(), creds.token, creds.deviceId, 1, 1, 0);
    // These three values are repeated as literals in Expected, so both places have to change
    // together.
    player.net->SetPlatform("desktop");
    player.net->SetVersion("1.2.3");
    player.net->SetLanguage("ja");
    common::UserDataManager::SetUserID(creds.id);
    // A session of our own, made through the client's own requests.
    bool joined = false;
    // The reply arrives later, while RunUntil advances the player, so the flag is what shows that
    // joining finished. The session is requested only after that.
    player.net->JoinRoom([&](const auto&, const auto&) { joined = true; });
    ASSERT_TRUE(player.RunUntil([&] { return joined; }));
    // Two separate facts are tracked: done says that a reply came, and created says whether it
    // carried a session. A refused request therefore fails on the second assertion and not as a
    // timeout.
    std::optional<KestronaChatRoomSessionDataAll> created;
    bool done = false;
    player.net->CreateRoomSession(common::Constants::ApplicationID::BuzzerQuiz, {creds.id},
                                  [&](const auto& r) {
                                    created = r;
                                    done = true;
                                  });
    ASSERT_TRUE(player.RunUntil([&] { return done; }));
    ASSERT_TRUE(created.has_value());
    // Kept in the fixture as well as in the client, so that SessionPath can build the expected
    // path without asking the code under test.
    session = created->chat_group_room_session.id;
    ASSERT_NE(session, 0);
    // From here on the client's session requests use this id. Without it their paths would not
    // match the {S} part of the rows.
    player.net->SetChatGroupRoomSessionID(session);
  }
  // GoogleTest also runs this when SetUp ended on a failed assertion. The player still exists at
  // this point, because members are destroyed after TearDown.
  void TearDown() override { server.Stop(); }

  // Gives the text that replaces {S}. With session 7 it ends in /chat_group_room_sessions/7, with
  // no trailing slash, so rows supply their own.
  std::string SessionPath() const {
    return "/v1/chat_groups/1/chat_group_rooms/1/chat_group_room_sessions/" +
           std::to_string(session);
  }

  // Order is part of the result, since the lists are compared element by element. Standard yields
  // five headers, Json six with Content-Type at the end, and General eight, starting with Accept
  // and ending with X-App-Library-Id and Content-Type.
  platform::HttpHeaders Expected(Headers h) const {
    platform::HttpHeaders out;
    if (h == Headers::None) return out;
    if (h == Headers::General) out.emplace_back("Accept", "application/json");
    // The record holds this fixed marker in place of the token. Check therefore tests the token
    // indirectly, through the user id the server recorded.
    out.emplace_back("Authorization", devserver::RecordedRequest::kRedacted);
    out.emplace_back("X-Device-Id", creds.deviceId);
    out.emplace_back("X-Client-Platform", "desktop");
    out.emplace_back("X-App-Version", "1.2.3");
    out.emplace_back("Accept-Language", "ja");
    if (h == Headers::General) out.emplace_back("X-App-Library-Id", "kestrona-games");
    // Applies to Json and General alike, as None has already returned above.
    if (h != Headers::Standard) out.emplace_back("Content-Type", "application/json");
    return out;
  }

  // Leaves out three headers that belong to the HTTP connection and not to the client's own list.
  // The rest keep their order and any duplicates, so an extra or repeated header still fails the
  // comparison.
  static platform::HttpHeaders OursOnly(
      const std::vector<std::pair<std::string, std::string>>& in) {
    platform::HttpHeaders out;
    for (auto& [k, v] : in)
      if (k != "Host" && k != "Content-Length" && k != "Connection") out.emplace_back(k, v);
    return out;
  }

  // Sends the row and returns what the server recorded (nothing for a guarded observer).
  void Check(const Row& row, bool observer) {
    // Adds the row name and mode to each failure message below. The tests loop over many rows
    // through the same assertions, which would otherwise not tell which row failed.
    SCOPED_TRACE(std::string(row.name) + (observer ? " (observer)" : ""));
    engine::World::Scope scope(player.world);
    // Must be set before the call, because the guard is expected to act on it. The value stays in
    // place after Check returns, and the next Check overwrites it.
    player.app->SetIsObserver(observer);
    // Removes what SetUp or the previous row left behind, so the single request expected below can
    // only come from this row.
    server.ClearRecordedRequests();
    // A count and not a flag, so that a callback that runs twice is caught.
    int calls = 0;
    row.call(*player.net, [&calls] { ++calls; });
    // Only the pair of observer and guarded row is silent. An observer with an unguarded row goes
    // through the same full comparison as a player.
    bool expectSent = !(observer && row.guarded);
    if (!expectSent) {
      // There is no event to wait for when nothing should happen, so time is advanced to let a
      // stray request or callback show itself.
      player.Advance(3);
      EXPECT_TRUE(server.RecordedRequests().empty());
      // A guarded request is dropped without calling back, so callers cannot count on their
      // callback when the player is an observer.
      EXPECT_EQ(calls, 0);
      return;
    }
    // Waits for both the record and the callback where there is one. Waiting for the record alone
    // could end before the reply has been handled.
    ASSERT_TRUE(player.RunUntil(
        [&] { return !server.RecordedRequests().empty() && (calls > 0 || !row.callsBack); }));
    // Runs on a little after success, so that a second request or a second callback arrives in
    // time to fail the checks below.
    player.Advance(0.5);
    EXPECT_EQ(calls, row.callsBack ? 1 : 0);
    auto recorded = server.RecordedRequests();
    // Fatal because the lines below read element 0. It leaves only Check, so the calling loop
    // still goes on to the next row.
    ASSERT_EQ(recorded.size(), 1u);
    std::string path = row.path;
    // Replaces the three characters of the placeholder at its first occurrence. Paths without it,
    // such as /websocket_endpoint, are compared as written.
    if (auto at = path.find("{S}"); at != std::string::npos) path.replace(at, 3, SessionPath());
    EXPECT_EQ(recorded[0].method, row.method);
    // The target includes the query string, which is how rows such as
    // {S}/work_timer/master?version=5 check their parameters.
    EXPECT_EQ(recorded[0].target, path);
    EXPECT_EQ(OursOnly(recorded[0].headers), Expected(row.headers));
    if (row.headers != Headers::None) {
      EXPECT_EQ(recorded[0].userId, creds.id) << "its bearer token";
    }
    // Compared for rows without a body too, where the empty string requires that nothing was sent.
    EXPECT_EQ(recorded[0].body, row.body);
  }

  // Declared before player and so destroyed after it, since C++ destroys members in reverse order.
  devserver::GameServer server;
  uint16_t port = 0;
  devserver::PlayerCredentials creds;
  int session = 0;
  ServerTestPlayer player;
};

// Builds the table of game requests for the first test. Paths use {S} because the session id is
// known only after SetUp, while this function has no access to the fixture.
std::vector<Row> GameRows() {
  using N = NetworkManager;
  const auto S = Headers::Standard;
  const auto J = Headers::Json;
  const auto G = Headers::General;
  // Bodies are raw strings, so a backslash in them is a real byte. DrawingQuizAnswerInput passes
  // an actual newline and expects the two characters \n. Spacing counts as well: ZBKCreate is
  // given {"b":1, "a":[2]} and expects the space gone, yet b still ahead of a.
  return {
      // Buzzer quiz
      {"BuzzerQuizMasterGet", [](N& n, Done d) { n.BuzzerQuizMasterGet(Text(d)); }, "GET",
       "{S}/buzzer_quiz/master", S, ""},
      {"BuzzerQuizReady", [](N& n, Done d) { n.BuzzerQuizReady(Text(d)); }, "PATCH",
       "{S}/buzzer_quiz/ready", S, "", true},
      {"BuzzerQuizCreate", [](N& n, Done d) { n.BuzzerQuizCreate(10, 5, 3, 1, Net(d)); }, "POST",
       "{S}/buzzer_quiz", J,
       R"({"buzzer_quiz":{"number_of_questions":10,"end_score":5,"genre_id":3,"genre_type":1}})",
       true},
      {"BuzzerQuizGetInfo", [](N& n, Done d) { n.BuzzerQuizGetInfo(Text(d)); }, "GET",
       "{S}/buzzer_quiz", S, ""},
      {"BuzzerQuizPressBuzzer", [](N& n, Done d) { n.BuzzerQuizPressBuzzer(2, Net(d)); }, "PATCH",
       "{S}/buzzer_quiz/press_buzzer/2", S, "", true},
      {"BuzzerQuizAnswer", [](N& n, Done d) { n.BuzzerQuizAnswer(7, 2, Net(d)); }, "PATCH",
       "{S}/buzzer_quiz/answer/7", J, R"({"buzzer_quiz":{"index":2}})", true},
      {"BuzzerQuizNext", [](N& n, Done d) { n.BuzzerQuizNext(3, Text(d)); }, "PATCH",
       "{S}/buzzer_quiz/next/3", S, "", true},
      {"BuzzerQuizBuzzerTimeUp", [](N& n, Done d) { n.BuzzerQuizBuzzerTimeUp(4, Text(d)); },
       "PATCH", "{S}/buzzer_quiz/buzzer_timeup/4", S, "", true},
      {"BuzzerQuizAnswerTimeUp", [](N& n, Done d) { n.BuzzerQuizAnswerTimeUp(5, Net(d)); }, "PATCH",
       "{S}/buzzer_quiz/answer_timeup/5", S, "", true},
      {"BuzzerQuizRestart", [](N& n, Done d) { n.BuzzerQuizRestart(Text(d)); }, "PATCH",
       "{S}/buzzer_quiz/restart", S, "", true},
      // Drawing quiz
      {"DrawingQuizMasterGet", [](N& n, Done d) { n.DrawingQuizMasterGet(Text(d)); }, "GET",
       "{S}/drawing_quiz/master", S, ""},
      {"DrawingQuizReady", [](N& n, Done d) { n.DrawingQuizReady(Text(d)); }, "PATCH",
       "{S}/drawing_quiz/ready", S, "", true},
      {"DrawingQuizCreate", [](N& n, Done d) { n.DrawingQuizCreate(2, 1, Net(d)); }, "POST",
       "{S}/drawing_quiz", J, R"({"drawing_quiz":{"genre_id":2,"theme_language":1}})", true},
      {"DrawingQuizThemeSelect", [](N& n, Done d) { n.DrawingQuizThemeSelect(9, Net(d)); }, "PATCH",
       "{S}/drawing_quiz/select_theme", J, R"({"drawing_quiz":{"theme_id":9}})", true},
      {"DrawingQuizAnswerInput",
       [](N& n, Done d) { n.DrawingQuizAnswerInput("say \"hi\" \\ \n", Net(d)); }, "PATCH",
       "{S}/drawing_quiz/input", J, R"({"drawing_quiz":{"answer":"say \"hi\" \\ \n"}})", true},
      {"DrawingQuizAnswerDecision",
       [](N& n, Done d) { n.DrawingQuizAnswerDecision("りんご", Net(d)); }, "PATCH",
       "{S}/drawing_quiz/answer", J, R"({"drawing_quiz":{"answer":"りんご"}})", true},
      {"DrawingQuizGetInfo", [](N& n, Done d) { n.DrawingQuizGetInfo(Text(d)); }, "GET",
       "{S}/drawing_quiz", S, ""},
      {"DrawingQuizRestart", [](N& n, Done d) { n.DrawingQuizRestart(Text(d)); }, "PATCH",
       "{S}/drawing_quiz/restart", S, "", true},
      {"DrawingQuizEventAdd",
       [](N& n, Done d) {
         // The array travels as a JSON string inside the event, not as a nested array. The row has
         // no guarded flag, so the observer run expects the same request.
         n.DrawingQuizEventAdd(std::vector<DQSample>{{1, 2, 100}, {3, 4, 116}}, false,
                               [d](const auto&, int32_t) { d(); });
       },
       "POST", "{S}/drawing_quiz/drawing_quiz_events", J,
       R"({"drawing_quiz_event":{"type":"DrawingQuizEvent::Add","data":"[[1,2,100],[3,4,116]]"}})"},
      {"DrawingQuizEventUndo",
       [](N& n, Done d) {
         // The inner text is {"time": 1234} with a space after the colon, which must survive
         // although the surrounding body is compact. Its quotes are escaped because it is sent as
         // a string.
         n.DrawingQuizEventUndo(1234, false, [d](const auto&, int32_t) { d(); });
       },
       "POST", "{S}/drawing_quiz/drawing_quiz_events", J,
       R"({"drawing_quiz_event":{"type":"DrawingQuizEvent::Undo","data":"{\"time\": 1234}"}})"},
      {"DrawingQuizEventClear",
       [](N& n, Done d) { n.DrawingQuizEventClear(99, false, [d](const auto&, int32_t) { d(); }); },
       "POST", "{S}/drawing_quiz/drawing_quiz_events", J,
       R"({"drawing_quiz_event":{"type":"DrawingQuizEvent::Clear","data":"{\"time\": 99}"}})"},
      {"DrawingQuizFinishDrawing", [](N& n, Done d) { n.DrawingQuizFinishDrawing(Net(d)); },
       "PATCH", "{S}/drawing_quiz/finish_drawing", J, "", true},
      {"DrawingQuizConfirmResult", [](N& n, Done d) { n.DrawingQuizConfirmResult(Net(d)); },
       "PATCH", "{S}/drawing_quiz/confirm_result", S, "", true},
      {"DrawingQuizNext", [](N& n, Done d) { n.DrawingQuizNext(2, Text(d)); }, "PATCH",
       "{S}/drawing_quiz/next/2", S, "", true},
      // Memory game
      {"MemoryGameMasterGet", [](N& n, Done d) { n.MemoryGameMasterGet(Text(d)); }, "GET",
       "{S}/memory_game/master", S, ""},
      {"MemoryGameReady", [](N& n, Done d) { n.MemoryGameReady(Text(d)); }, "PATCH",
       "{S}/memory_game/ready", S, ""},
      {"MemoryGameCreate", [](N& n, Done d) { n.MemoryGameCreate(12, Text(d)); }, "POST",
       "{S}/memory_game", J, R"({"memory_game":{"number_of_cards":12}})"},
      {"MemoryGameGetInfo", [](N& n, Done d) { n.MemoryGameGetInfo(Text(d)); }, "GET",
       "{S}/memory_game", S, ""},
      {"MemoryGameFirstSelectCard", [](N& n, Done d) { n.MemoryGameFirstSelectCard(5, Net(d)); },
       "PATCH", "{S}/memory_game/select", J, R"({"memory_game":{"first_select_card_id":5}})"},
      {"MemoryGameSecondSelectCard", [](N& n, Done d) { n.MemoryGameSecondSelectCard(6, Net(d)); },
       "PATCH", "{S}/memory_game/select", J, R"({"memory_game":{"second_select_card_id":6}})"},
      {"MemoryGameNext", [](N& n, Done d) { n.MemoryGameNext(Text(d)); }, "PATCH",
       "{S}/memory_game/next", S, ""},
      // Speed
      {"SpeedMasterGet", [](N& n, Done d) { n.SpeedMasterGet(Text(d)); }, "GET", "{S}/speed/master",
       S, ""},
      {"SpeedReady", [](N& n, Done d) { n.SpeedReady(Text(d)); }, "PATCH", "{S}/speed/ready", S,
       ""},
      {"SpeedCreate", [](N& n, Done d) { n.SpeedCreate(2, Net(d)); }, "POST", "{S}/speed", J,
       R"({"speed":{"number_of_fields":2}})"},
      {"SpeedGetInfo", [](N& n, Done d) { n.SpeedGetInfo(Text(d)); }, "GET", "{S}/speed", S, ""},
      {"SpeedPlay", [](N& n, Done d) { n.SpeedPlay(11, 1, Net(d)); }, "PATCH", "{S}/speed/play", J,
       R"({"speed":{"card_id":11,"placement_id":1}})"},
      {"SpeedInformation", [](N& n, Done d) { n.SpeedInformation(Text(d)); }, "GET",
       "{S}/speed/information", S, ""},
      {"SpeedDeal", [](N& n, Done d) { n.SpeedDeal(Text(d)); }, "PATCH", "{S}/speed/deal", S, ""},
      {"SpeedTest", [](N& n, Done d) { n.SpeedTest(Text(d)); }, "PATCH", "{S}/test/ready", S, ""},
      {"SPDRequestGameData", [](N& n, Done d) { n.SPDRequestGameData(Net(d)); }, "POST",
       "{S}/general_game/commands", G, Cmd("RequestGameData")},
      // Voting game
      {"QuorvelMasterGet", [](N& n, Done d) { n.QuorvelMasterGet(1700000000, Text(d)); }, "GET",
       "{S}/quorvel/master?version=1700000000", S, ""},
      {"QuorvelReady", [](N& n, Done d) { n.QuorvelReady(Text(d)); }, "PATCH", "{S}/quorvel/ready",
       S, "", true},
      {"QuorvelRestart", [](N& n, Done d) { n.QuorvelRestart(Text(d)); }, "PATCH",
       "{S}/quorvel/restart", S, "", true},
      {"QuorvelCreate", [](N& n, Done d) { n.QuorvelCreate(Net(d)); }, "POST", "{S}/quorvel", J, "",
       true},
      {"QuorvelVote", [](N& n, Done d) { n.QuorvelVote(42, Net(d)); }, "PATCH", "{S}/quorvel/vote",
       J, R"({"quorvel":{"user_id":42}})", true},
      {"QuorvelConfirmResult", [](N& n, Done d) { n.QuorvelConfirmResult(Net(d)); }, "PATCH",
       "{S}/quorvel/confirm_result", S, "", true},
      {"QuorvelNext", [](N& n, Done d) { n.QuorvelNext(3, Net(d)); }, "PATCH", "{S}/quorvel/next/3",
       S, "", true},
      {"QuorvelFinishConfirmResult", [](N& n, Done d) { n.QuorvelFinishConfirmResult(Net(d)); },
       "PATCH", "{S}/quorvel/finish_confirm_result", S, "", true},
      {"QuorvelGetInfo", [](N& n, Done d) { n.QuorvelGetInfo(Net(d)); }, "GET", "{S}/quorvel", S,
       ""},
      {"QuorvelPastVotingResultsOpen", [](N& n, Done d) { n.QuorvelPastVotingResultsOpen(Net(d)); },
       "PATCH", "{S}/quorvel/past_voting_results_open", S, "", true},
      {"QuorvelPastVotingResultsClose",
       [](N& n, Done d) { n.QuorvelPastVotingResultsClose(Net(d)); }, "PATCH",
       "{S}/quorvel/past_voting_results_close", S, "", true},
      // Work timer
      {"WorkTimerMasterGet", [](N& n, Done d) { n.WorkTimerMasterGet(5, Text(d)); }, "GET",
       "{S}/work_timer/master?version=5", S, ""},
      {"WorkTimerGetInfo", [](N& n, Done d) { n.WorkTimerGetInfo(Net(d)); }, "GET",
       "{S}/work_timer", S, ""},
      {"WorkTimerStartTimer", [](N& n, Done d) { n.WorkTimerStartTimer(25, 5, Net(d)); }, "PATCH",
       "{S}/work_timer/timer_start", J, R"({"work_timer":{"work_time":25,"rest_time":5}})", true},
      {"WorkTimerStopTimer", [](N& n, Done d) { n.WorkTimerStopTimer(Net(d)); }, "PATCH",
       "{S}/work_timer/timer_stop", J, "", true},
      {"WorkTimerRestartTimer", [](N& n, Done d) { n.WorkTimerRestartTimer(Net(d)); }, "PATCH",
       "{S}/work_timer/timer_restart", J, "", true},
      {"WorkTimerSetComment",
       [](N& n, Done d) { n.WorkTimerSetComment(7, "がんばる \"now\"", Net(d)); }, "PATCH",
       "{S}/work_timer/set_comment", J,
       R"({"work_timer":{"user_id":7,"comment":"がんばる \"now\""}})", true},
      {"WorkTimerEndTimer", [](N& n, Done d) { n.WorkTimerEndTimer(Net(d)); }, "PATCH",
       "{S}/work_timer/timer_end", J, "", true},
      // Whiteboard
      {"WhiteboardEventAdd",
       [](N& n, Done d) {
         // The second sample has a color of 0, which must still be written: [5,6,0,1] keeps all
         // four positions.
         n.WhiteboardEventAdd(std::vector<WBSample>{{1, 2, 3, 4}, {5, 6, 0, 1}},
                              [d](const auto&, int32_t) { d(); });
       },
       "POST", "{S}/whiteboard/whiteboard_events", J,
       R"({"whiteboard_event":{"type":"WhiteboardEvent::Add","data":"[[1,2,3,4],[5,6,0,1]]"}})"},
      {"WhiteboardEventUndo",
       [](N& n, Done d) { n.WhiteboardEventUndo(4, [d](const auto&) { d(); }); }, "POST",
       "{S}/whiteboard/whiteboard_events", J,
       R"({"whiteboard_event":{"type":"WhiteboardEvent::Undo","data":"{\"order\": 4}"}})"},
      {"WhiteboardEventClear",
       [](N& n, Done d) { n.WhiteboardEventClear([d](const auto&) { d(); }); }, "POST",
       "{S}/whiteboard/whiteboard_events", J,
       R"({"whiteboard_event":{"type":"WhiteboardEvent::Clear","data":""}})"},
      {"WhiteboardUnify",
       [](N& n, Done d) { n.WhiteboardUnify(Snapshot{}, [d](const auto&) { d(); }); }, "PATCH",
       "{S}/whiteboard/whiteboard_events/42", J,
       R"({"whiteboard_event":{"type":"WhiteboardEvent::Unify","data":"{\"width\":2, \"height\":1,\"data\":\"iVBORw0=\"}"}})"},
      {"WhiteboardGetHistory (start only)",
       [](N& n, Done d) {
         // A bound of -1 is left out of the query, so {10, -1} gives ?10 with no separator after
         // it.
         n.WhiteboardGetHistory({10, -1}, [d](const auto&) { d(); });
       },
       "GET", "{S}/whiteboard?10", J, ""},
      {"WhiteboardGetHistory (both)",
       [](N& n, Done d) {
         // With both bounds present, they are joined by an ampersand and carry no names: ?3&8.
         n.WhiteboardGetHistory({3, 8}, [d](const auto&) { d(); });
       },
       "GET", "{S}/whiteboard?3&8", J, ""},
      {"WhiteboardGetHistory (stop only)",
       [](N& n, Done d) {
         // A missing start leaves no gap or leading ampersand, only ?8. The row after this one
         // passes no bounds and expects no question mark either.
         n.WhiteboardGetHistory({-1, 8}, [d](const auto&) { d(); });
       },
       "GET", "{S}/whiteboard?8", J, ""},
      {"WhiteboardGetHistory (neither)",
       [](N& n, Done d) { n.WhiteboardGetHistory({}, [d](const auto&) { d(); }); }, "GET",
       "{S}/whiteboard", J, ""},
      // Word-chain game
      {"MasterGet", [](N& n, Done d) { n.MasterGet(Text(d)); }, "GET", "{S}/loomlet/master", S, ""},
      {"StartGame", [](N& n, Done d) { n.StartGame(45, 30, 6, Text(d)); }, "POST", "{S}/loomlet", J,
       R"({"loomlet":{"draw_time":45,"input_time":30,"question_num":6}})"},
      {"LoomletEventAdd",
       [](N& n, Done d) {
         // A point of -1, -1 is sent like any other. The order number 2 stands beside the type as
         // a plain number, while the points are an escaped string.
         n.LoomletEventAdd(2, std::vector<Pen>{{1, 2}, {-1, -1}}, Text(d));
       },
       "POST", "{S}/loomlet/loomlet_events", J,
       R"({"loomlet_event":{"type":"LoomletEvent::Add","order":2,"data":"[{\"x\":1,\"y\":2},{\"x\":-1,\"y\":-1}]"}})"},
      {"LoomletEventAdd (no samples)",
       [](N& n, Done d) { n.LoomletEventAdd(1, std::vector<Pen>{}, Text(d)); }, "POST",
       "{S}/loomlet/loomlet_events", J,
       R"({"loomlet_event":{"type":"LoomletEvent::Add","order":1,"data":"[]"}})"},
      {"LoomletEventClear", [](N& n, Done d) { n.LoomletEventClear(3, Text(d)); }, "POST",
       "{S}/loomlet/loomlet_events", J,
       R"({"loomlet_event":{"type":"LoomletEvent::Clear","order":3,"data":""}})"},
      {"LoomletEventUndo", [](N& n, Done d) { n.LoomletEventUndo(3, Text(d)); }, "POST",
       "{S}/loomlet/loomlet_events", J,
       R"({"loomlet_event":{"type":"LoomletEvent::Undo","order":3,"data":""}})"},
      {"EndTextInput", [](N& n, Done d) { n.EndTextInput("ね\"こ", 4, Text(d)); }, "PATCH",
       "{S}/loomlet/loomlet_orders/4", J, R"({"loomlet_order":{"text":"ね\"こ"}})"},
      {"GetLoomLetHistory", [](N& n, Done d) { n.GetLoomLetHistory(Text(d)); }, "GET",
       "{S}/loomlet", S, ""},
      {"GameQuit", [](N& n, Done d) { n.GameQuit(Text(d)); }, "DELETE", "{S}/loomlet", S, ""},
      // Barrel game
      {"ZBKCreate", [](N& n, Done d) { n.ZBKCreate(R"({"b":1, "a":[2]})", Net(d)); }, "POST",
       "{S}/general_game/commands", G, Cmd("Create", R"({"b":1,"a":[2]})")},
      {"ZBKCreate (empty)", [](N& n, Done d) { n.ZBKCreate("", Net(d)); }, "POST",
       "{S}/general_game/commands", G, Cmd("Create", "null")},
      {"ZBKSelectHole", [](N& n, Done d) { n.ZBKSelectHole(3, Net(d)); }, "POST",
       "{S}/general_game/commands", G, Cmd("SelectHole", R"({"hole_id":3})")},
      {"ZBKStartStabbing", [](N& n, Done d) { n.ZBKStartStabbing(3, 5, Net(d)); }, "POST",
       "{S}/general_game/commands", G, Cmd("StartStabbing", R"({"hole_id":3,"sword_id":5})")},
      {"ZBKCancelStabbing", [](N& n, Done d) { n.ZBKCancelStabbing(Net(d)); }, "POST",
       "{S}/general_game/commands", G, Cmd("CancelStabbing")},
      {"ZBKStopStabbing", [](N& n, Done d) { n.ZBKStopStabbing(Net(d)); }, "POST",
       "{S}/general_game/commands", G, Cmd("StopStabbing")},
      {"ZBKSendGameData",
       [](N& n, Done d) {
         // The channel name in the body comes from the enum value, here UpdateGameData, and the
         // text argument becomes the message.
         n.ZBKSendGameData(zorbek::NetworkDataType::UpdateGameData, R"({"x":1})", Net(d));
       },
       "POST", "{S}/general_game/commands", G, Cmd("UpdateGameData", R"({"x":1})")},
      {"ZBKMasterGet", [](N& n, Done d) { n.ZBKMasterGet(7, Text(d)); }, "GET",
       "{S}/zorbek/master?version=7", S, ""},
      // Roulette
      {"RLTRequestGameData", [](N& n, Done d) { n.RLTRequestGameData(Net(d)); }, "POST",
       "{S}/general_game/commands", G, Cmd("RequestGameData")},
      {"RLTSendGameData", [](N& n, Done d) { n.RLTSendGameData(R"({"s":1})", Net(d)); }, "POST",
       "{S}/general_game/commands", G, Cmd("SendGameData", R"({"s":1})")},
      {"RLTAddItem", [](N& n, Done d) { n.RLTAddItem(4, Net(d)); }, "POST",
       "{S}/general_game/commands", G, Cmd("AddItem", R"({"id":4})")},
      {"RLTRemoveItem", [](N& n, Done d) { n.RLTRemoveItem(4, Net(d)); }, "POST",
       "{S}/general_game/commands", G, Cmd("RemoveItem", R"({"id":4})")},
      {"RLTEditItem", [](N& n, Done d) { n.RLTEditItem(Item{}, Net(d)); }, "POST",
       "{S}/general_game/commands", G,
       Cmd("EditItem", R"({"id":1,"ratio":30,"text":"a\"b","colorID":2})")},
      {"RLTRuleDecision (empty)", [](N& n, Done d) { n.RLTRuleDecision("", Net(d)); }, "POST",
       "{S}/general_game/commands", G, Cmd("RuleDecision")},
      {"RLTRuleDecision", [](N& n, Done d) { n.RLTRuleDecision(R"({"q":2})", Net(d)); }, "POST",
       "{S}/general_game/commands", G, Cmd("RuleDecision", R"({"q":2})")},
      {"RLTRouletteStart", [](N& n, Done d) { n.RLTRouletteStart(R"({"r":1})", Net(d)); }, "POST",
       "{S}/general_game/commands", G, Cmd("RouletteStart", R"({"r":1})")},
      {"RLTEditRule (empty)", [](N& n, Done d) { n.RLTEditRule("", Net(d)); }, "POST",
       "{S}/general_game/commands", G, Cmd("EditRule")},
      // General command channel and matching
      {"GeneralAPISendCommand",
       [](N& n, Done d) { n.GeneralAPISendCommand(Cmd("Anything", "{}"), Net(d)); }, "POST",
       "{S}/general_game/commands", G, Cmd("Anything", "{}")},
      {"MARCreateGeneralAPIBaseJson",
       [](N& n, Done d) {
         // Covers the builder apart from sending: it makes the command, Compact turns it into
         // text, and GeneralAPISendCommand posts that. The empty view must leave the message key
         // out, matching Cmd with one argument.
         n.GeneralAPISendCommand(N::Compact(N::MARCreateGeneralAPIBaseJson(
                                     martial::NetworkDataType::CancelMatching, std::string_view{})),
                                 Net(d));
       },
       "POST", "{S}/general_game/commands", G, Cmd("CancelMatching")},
      {"Ready", [](N& n, Done) { n.Ready(); }, "POST", "{S}/general_game/commands", G,
       R"({"command":{"payload":{"version":1,"type":"Ready","game":{}}}})", false, false},
      {"GeneralAPIGetInfo", [](N& n, Done d) { n.GeneralAPIGetInfo(d); }, "GET", "{S}/general_game",
       S, ""},
      {"MatchingGamePreparation",
       [](N& n, Done d) { n.MatchingGamePreparation([d](const auto&) { d(); }); }, "GET",
       "{S}/matching_game/preparation", S, ""},
      {"MatchingGamePlay", [](N& n, Done d) { n.MatchingGamePlay(Text(d)); }, "POST",
       "{S}/matching_game/play", S, ""},
      {"MatchingGameResult",
       [](N& n, Done d) {
         // The enum value is sent as the lowercase word "draw", not as a number.
         n.MatchingGameResult(common::Constants::MatchingGameResult::Draw,
                              [d](const auto&) { d(); });
       },
       "POST", "{S}/matching_game/result", J, R"({"matching_game":{"result":"draw"}})"},
  };
}

}  // namespace

// All rows run in turn against one server and one session, so a row meets whatever state the
// earlier ones left. Replies are not examined, which keeps the comparison to what was sent.
TEST_F(NetworkManagerWireTest, EveryGameRequestGoesOutAsWrittenAndObserversSendOnlyTheUnguarded) {
  for (const Row& row : GameRows()) {
    // The player run comes first and shows that the request really goes out. Silence in the
    // observer run that follows can then be put down to the guard.
    Check(row, /*observer=*/false);
    Check(row, /*observer=*/true);
  }
}

// These rows are built inside the test because several need the player's own id, in a path, a body
// or an argument. Requests that leave or close the session and room come last, after those that
// join or query them.
TEST_F(NetworkManagerWireTest, RoomSessionAndEndpointRequestsGoOutAsWritten) {
  using N = NetworkManager;
  const auto S = Headers::Standard;
  const auto J = Headers::Json;
  // Group 1 and room 1 are the ids the client sends after SetUp, and SessionPath spells out the
  // same prefix.
  const std::string room = "/v1/chat_groups/1/chat_group_rooms/1";
  const std::string me = std::to_string(creds.id);
  std::vector<Row> rows = {
      {"UpdateWebSocketEndPoint", [](N& n, Done d) { n.UpdateWebSocketEndPoint(d); }, "GET",
       "/websocket_endpoint", S, ""},
      {"GetChatRoomSessionID", [](N& n, Done d) { n.GetChatRoomSessionID(Text(d)); }, "GET",
       room + "/chat_group_room_users", S, ""},
      {"GetChatGroupData", [](N& n, Done d) { n.GetChatGroupData([d](const auto&) { d(); }); },
       "GET", "/v2/chat_groups?type=newer&offset=0", S, ""},
      {"GetChatGroupRoomID",
       [](N& n, Done d) { n.GetChatGroupRoomID(1, [d](const auto&) { d(); }); }, "GET",
       "/v1/chat_groups/1/chat_group_rooms", S, ""},
      {"GetChatGroupRoomID (users)",
       [this](N& n, Done d) { n.GetChatGroupRoomID(1, {creds.id}, [d](int32_t) { d(); }); }, "GET",
       "/v1/chat_groups/1/chat_group_rooms", S, ""},
      {"GetChatGroupID",
       [this](N& n, Done d) { n.GetChatGroupID({creds.id}, [d](const auto&) { d(); }); }, "GET",
       "/v1/chat_groups", S, ""},
      {"JoinRoom", [](N& n, Done d) { n.JoinRoom([d](const auto&, const auto&) { d(); }); }, "POST",
       room + "/chat_group_room_users", S, ""},
      {"JoinSession",
       [this](N& n, Done d) {
         // The true argument must appear as is_observer, with is_owner false. It is a parameter of
         // this request and separate from the observer mode that Check sets.
         n.JoinSession(creds.id, true, [d](const auto&, const auto&) { d(); });
       },
       "POST", "{S}/chat_group_room_session_users", J,
       R"({"chat_group_room_session_user":{"user_id":)" + me +
           R"(,"is_owner":false,"is_observer":true}})"},
      {"GetUserList", [](N& n, Done d) { n.GetUserList([d](const auto&) { d(); }); }, "GET",
       room + "/chat_group_room_sessions/candidates", S, ""},
      {"CreateRoomSession",
       [](N& n, Done d) {
         // The application id goes out as the number 16, and the user ids keep the order given.
         n.CreateRoomSession(common::Constants::ApplicationID::BuzzerQuiz, {3, 7},
                             [d](const auto&) { d(); });
       },
       "POST", room + "/chat_group_room_sessions", J,
       R"({"chat_group_room_session":{"app_type":"internal","app_id":16,"user_ids":[3,7]}})"},
      {"Reset", [this](N& n, Done d) { n.Reset(creds.id, Text(d)); }, "GET",
       "/v1/users/" + me + "/reset", S, ""},
      {"CloseRoomSession",
       [](N& n, Done d) {
         // CloseRoomSession takes no id and reads it from the client, so it has to be set first.
         // The 5 becomes the last part of the path; with 0 nothing would be sent, as the next test
         // shows.
         n.SetChatGroupRoomSessionUserID(5);
         n.CloseRoomSession(Text(d));
       },
       "DELETE", "{S}/chat_group_room_session_users/5", S, ""},
      {"CloseRoomSessions", [](N& n, Done d) { n.CloseRoomSessions(Text(d)); }, "DELETE", "{S}", S,
       ""},
      {"LeaveRoom", [](N& n, Done d) { n.LeaveRoom(d); }, "DELETE", room + "/chat_group_room_users",
       S, ""},
  };
  // No row here is marked as guarded, so only the player run is made.
  for (const Row& row : rows) Check(row, /*observer=*/false);
}

// Covers the case where the client has no entry id to put in the path. The caller still gets
// exactly one callback, with empty text, so code waiting for the reply can carry on.
TEST_F(NetworkManagerWireTest, LeavingASessionWithoutAKnownEntryIdSendsNothingAndSaysSo) {
  engine::World::Scope scope(player.world);
  // Created before the call, so that the message is captured when the client logs it.
  servertest::LogCapture log;
  // Zero stands for an id that is not known.
  player.net->SetChatGroupRoomSessionUserID(0);
  server.ClearRecordedRequests();
  int calls = 0;
  // Starts as a value the client would not send, so an empty reply can be told apart from a
  // callback that never ran.
  std::string reply = "unset";
  player.net->CloseRoomSession([&](const std::string& text) {
    ++calls;
    reply = text;
  });
  // Gives a wrongly sent request time to reach the server before the record is checked for being
  // empty.
  player.Advance(0.5);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(reply, "");
  EXPECT_TRUE(server.RecordedRequests().empty());
  EXPECT_TRUE(log.Contains("CloseRoomSession: no session user id is known"));
}

// Checks two things with one request: the path is fixed at the moment of the call, and headers
// without a value are omitted. It does not use Check, whose expected lists assume that platform,
// version and language are set.
TEST_F(NetworkManagerWireTest, IdsAreReadWhenARequestIsMadeAndHeadersDropEmptyValues) {
  engine::World::Scope scope(player.world);
  player.net->SetPlatform("");
  player.net->SetVersion("");
  player.net->SetLanguage("");
  server.ClearRecordedRequests();
  bool done = false;
  player.net->BuzzerQuizGetInfo([&](const std::string&) { done = true; });
  // Runs before the player is advanced, so the request is still pending. If the path were built
  // later, a session of 7 would appear in it as 107.
  player.net->SetChatGroupRoomSessionID(session + 100);  // too late for the request above
  ASSERT_TRUE(player.RunUntil([&] { return done; }));
  auto recorded = server.RecordedRequests();
  ASSERT_EQ(recorded.size(), 1u);
  // SessionPath reads the fixture's session, which the call above did not change, so this is the
  // path with the earlier id.
  EXPECT_EQ(recorded[0].target, SessionPath() + "/buzzer_quiz");
  // Of the five standard headers, only the two that still have values remain. A header sent with
  // an empty value would make the list longer and fail here.
  EXPECT_EQ(OursOnly(recorded[0].headers),
            (platform::HttpHeaders{{"Authorization", devserver::RecordedRequest::kRedacted},
                                   {"X-Device-Id", creds.deviceId}}));
}
