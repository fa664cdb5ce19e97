// The drawing quiz on seats against the local game server: the pen's events on the wire, their
// order, a fault on the way, and the pushes that move every seat's screen.
#include <gtest/gtest.h>

#include <string>

#include "DQSessionWorlds.h"
#include "engine/Json.h"
#include "engine/input/Touches.h"
#include "games/drawing_quiz/DQMainScene.h"
#include "games/drawing_quiz/DQReceiverHandler.h"
#include "games/drawing_quiz/data/DQGameDataManager.h"
#include "games/drawing_quiz/data/DQMasterManager.h"
#include "games/drawing_quiz/draw/DQDrawingManager.h"
#include "games/drawing_quiz/draw/DQSender.h"
#include "games/drawing_quiz/flow/DQStateGameSync.h"
#include "games/drawing_quiz/flow/DQStateTitleLoading.h"
#include "games/drawing_quiz/flow/DQStates.h"
#include "server/NetworkManager.h"
#include "ui/kit/UiKit.h"
#include "ui/canvas/CanvasWorld.h"

namespace drawing_quiz::testing {
namespace {

using testsupport::Current;

// The "data" of each event request the seat sent, in order.
std::vector<nlohmann::json> SentEvents(DQSessionWorlds& w, Seat& seat) {
  // A body that does not parse becomes a null entry, so the list keeps one entry for each request.
  // Resent requests are counted too.
  std::vector<nlohmann::json> out;
  for (const auto& r : w.RequestsOf(seat, "POST", "drawing_quiz_events"))
    out.push_back(engine::json::Parse(r.body).value_or(nullptr)["drawing_quiz_event"]);
  return out;
}

// True only when no request is out and no data waits to be sent; a seat that has no sender yet
// counts as busy. The world scope makes Instance() give this seat's sender.
bool SenderIdle(Seat& seat) {
  engine::World::Scope scope(*seat.world);
  DQSender* sender = DQSender::Instance();
  return sender && !sender->IsSending() && sender->PendingData().empty();
}

TEST(DQScenario, APenStrokeGoesOutAsExactBodiesOnePenUpAndTimesFromTheFirstTouch) {
  DQSessionWorlds w;
  ASSERT_TRUE(w.Start());
  ASSERT_TRUE(w.ToDrawing());
  w.In(w.owner, [] { DQDrawingManager::Instance()->StartDrawing(); });
  // One pixel takes two frames, pen down and pen up, and gives the two samples expected below:
  // [5,6,0], timed zero as the first touch, and the pen-up mark [-1,-1,0].
  w.Stroke(w.owner, {{5, 6}});
  w.Advance(1.2);
  auto sent = SentEvents(w, w.owner);
  ASSERT_EQ(sent.size(), 1u);
  const auto request = w.RequestsOf(w.owner, "POST", "drawing_quiz_events").front();
  // Compared as text and not as parsed JSON, so the order of the keys, the spacing and the
  // escaping of the inner string are held fixed as well.
  EXPECT_EQ(
      request.body,
      R"({"drawing_quiz_event":{"type":"DrawingQuizEvent::Add","data":"[[5,6,0],[-1,-1,0]]"}})");
  // A longer stroke: one sample a frame, times counting on, then one pen-up.
  w.Stroke(w.owner, {{100, 100}, {110, 100}, {120, 104}});
  w.Advance(1.2);
  sent = SentEvents(w, w.owner);
  ASSERT_EQ(sent.size(), 2u);
  // The "data" field is a string that itself holds JSON, so it needs a second parse. Three pixels
  // and the pen-up make four samples.
  auto batch = engine::json::Parse(sent[1]["data"].get<std::string>()).value_or(nullptr);
  ASSERT_EQ(batch.size(), 4u) << sent[1];
  EXPECT_EQ(batch[0][0], 100);
  // Above zero because the clock still counts from the first stroke's touch; a new stroke does not
  // restart it.
  EXPECT_GT(batch[0][2].get<int64_t>(), 0);
  EXPECT_LT(batch[0][2].get<int64_t>(), batch[2][2].get<int64_t>());
  EXPECT_EQ(batch[3], nlohmann::json::parse("[-1,-1,0]"));
  // A Clear 2.5 s after the first touch carries its time as an escaped object.
  ASSERT_TRUE(w.RunUntil([&] { return SenderIdle(w.owner); }));
  // Stopping and starting again begins a new drawing time. The Clear sent before any touch must
  // therefore carry time 0, not the seconds spent above.
  w.In(w.owner, [] { DQDrawingManager::Instance()->StopDrawing(); });
  w.In(w.owner, [] {
    auto* d = DQDrawingManager::Instance();
    d->StartDrawing();
  });
  int clearStatus = -1;
  w.In(w.owner,
       [&] { DQDrawingManager::Instance()->SendClear([&](int32_t s) { clearStatus = s; }); });
  w.Stroke(w.owner, {{7, 7}});
  // The one-pixel stroke has already used two frames of a thirtieth of a second, so waiting 2.5 s
  // less those two puts the Clear at the 2500 ms expected below.
  w.Advance(2.5 - 2.0 / 30);
  w.In(w.owner,
       [&] { DQDrawingManager::Instance()->SendClear([&](int32_t s) { clearStatus = s; }); });
  ASSERT_TRUE(w.RunUntil([&] { return SenderIdle(w.owner); }));
  // Both Clear callbacks write this variable, so with the sender idle it holds the latest answer.
  EXPECT_EQ(clearStatus, 200);
  const auto all = w.RequestsOf(w.owner, "POST", "drawing_quiz_events");
  // Requests 0 and 1 are the two strokes, so index 2 is the early Clear. The stroke at 7,7 goes
  // out before the last Clear, which is why that one is read from the back.
  EXPECT_EQ(all[2].body,
            R"({"drawing_quiz_event":{"type":"DrawingQuizEvent::Clear","data":"{\"time\": 0}"}})");
  EXPECT_EQ(
      all.back().body,
      R"({"drawing_quiz_event":{"type":"DrawingQuizEvent::Clear","data":"{\"time\": 2500}"}})");
}

TEST(DQScenario, AnUndoWaitsBehindThePendingBatchAndEverySeatRebuildsTheDrawing) {
  DQSessionWorlds w;
  ASSERT_TRUE(w.Start());
  ASSERT_TRUE(w.ToDrawing());
  for (Seat* s : w.Players()) w.In(*s, [] { DQDrawingManager::Instance()->StartDrawing(); });
  w.Stroke(w.owner, {{50, 50}, {80, 60}, {120, 90}});
  w.Stroke(w.player, {{300, 300}, {320, 340}});
  w.Advance(1.0);
  // The next batch is held by the server for a while; the Undo must wait for its answer.
  w.Faults().DelayNext("*/drawing_quiz_events", 1, std::chrono::milliseconds(600));
  w.Stroke(w.owner, {{200, 200}, {260, 210}});
  int undo = -1;
  w.In(w.owner, [&] { DQDrawingManager::Instance()->SendUndo([&](int32_t s) { undo = s; }); });
  // 0.3 s lies well inside the 600 ms delay, so the stroke's batch is still unanswered when the
  // last request is looked at.
  w.Advance(0.3);
  auto sent = SentEvents(w, w.owner);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back()["type"], "DrawingQuizEvent::Add") << "the Undo is not out yet";
  ASSERT_TRUE(w.RunUntil([&] { return undo != -1; }));
  EXPECT_EQ(undo, 200);
  // The local undo is a call of its own, made after the server has answered 200. It has to come
  // before MyHash is taken, which is the picture that the other seats are compared with.
  w.In(w.owner, [] { DQDrawingManager::Instance()->UndoDrawing(); });
  sent = SentEvents(w, w.owner);
  EXPECT_EQ(sent.back()["type"], "DrawingQuizEvent::Undo");
  // Idle senders mean the server has answered everything; the short wait after it leaves time for
  // the pushes to arrive at each seat.
  ASSERT_TRUE(w.RunUntil([&] { return SenderIdle(w.owner) && SenderIdle(w.player); }));
  w.Advance(0.2);
  // Each drawer's picture is rebuilt on every seat, the drawer's own included, so a drawer's event
  // list must match its plane too.
  for (Seat* drawer : w.Players()) {
    const uint64_t own = DQSessionWorlds::MyHash(*drawer);
    for (Seat* s : w.Seats())
      EXPECT_EQ(DQSessionWorlds::HashOfEvents(*s, drawer->creds.id), own)
          << s->name << " rebuilding " << drawer->name;
  }
}

TEST(DQScenario, AResetEventRequestIsSentAgainAndEverySeatStillMatchesTheDrawer) {
  DQSessionWorlds w;
  ASSERT_TRUE(w.Start());
  ASSERT_TRUE(w.ToDrawing());
  w.In(w.owner, [] { DQDrawingManager::Instance()->StartDrawing(); });
  // The two faults hit the same batch one after the other: request 0 is reset, request 1 gets the
  // 503 and request 2 goes through.
  w.Faults().ResetNext("*/drawing_quiz_events", 1);
  // And a server error on the next one: the sender itself sends that batch again.
  w.Faults().Add({"*/drawing_quiz_events", "POST", devserver::FaultKind::Status, 1, {}, 503});
  w.Stroke(w.owner, {{40, 40}, {90, 60}, {140, 40}});
  w.Advance(1.1);
  // Only this second stroke is undone, so the first one, whose batch failed twice, must remain in
  // the final picture. A lost or doubled batch can then show up in the hashes.
  w.Stroke(w.owner, {{40, 300}, {90, 330}});
  int undo = -1;
  w.In(w.owner, [&] { DQDrawingManager::Instance()->SendUndo([&](int32_t s) { undo = s; }); });
  ASSERT_TRUE(w.RunUntil([&] { return undo == 200 && SenderIdle(w.owner); }));
  w.In(w.owner, [] { DQDrawingManager::Instance()->UndoDrawing(); });
  w.Advance(0.2);
  const auto requests = w.RequestsOf(w.owner, "POST", "drawing_quiz_events");
  // Three sendings of the first batch, one of the second stroke and one Undo make five.
  ASSERT_GE(requests.size(), 5u) << "the failed requests went out again";
  // Gives an empty string when the header is absent. The first key is therefore checked for
  // content, or two requests without a key would count as equal.
  auto keyOf = [](const devserver::RecordedRequest& r) {
    for (const auto& [name, value] : r.headers)
      if (name == NetworkManager::RequestKeyHeader) return value;
    return std::string();
  };
  // Each resend carries its first sending's key; the next request has a key of its own.
  EXPECT_FALSE(keyOf(requests[0]).empty());
  EXPECT_EQ(keyOf(requests[1]), keyOf(requests[0]));
  EXPECT_EQ(keyOf(requests[2]), keyOf(requests[0]));
  EXPECT_NE(keyOf(requests[3]), keyOf(requests[0]));
  EXPECT_EQ(w.Record().value("status", 0), 2);
  const uint64_t own = DQSessionWorlds::MyHash(w.owner);
  for (Seat* s : w.Seats())
    EXPECT_EQ(DQSessionWorlds::HashOfEvents(*s, w.owner.creds.id), own) << s->name;
}

// A push on one seat as the receiver hands it on.
void PushTo(Seat& seat, const std::string& channel, const nlohmann::json& message) {
  // Calls the listener directly in the seat's world, with no server or socket between. Only this
  // seat sees the push and the server's own record stays as it was.
  DQSessionWorlds::In(seat, [&] {
    DQReceiverHandler::Instance()->receiverListener(channel, engine::json::Dump(message));
  });
}

TEST(DQScenario, ScriptedPushesMoveTheScreenAsTheChannelTableSays) {
  DQSessionWorlds w;
  ASSERT_TRUE(w.Start());
  Seat& seat = w.player;
  nlohmann::json record = {{"user_ids", {w.owner.creds.id, w.player.creds.id}},
                           {"player_data", {{{"user_id", w.owner.creds.id}}}},
                           {"status", 4},
                           {"current_order", 2},
                           {"is_finished", true}};
  PushTo(seat, "DrawingQuizConfirmResult", {{"drawing_quiz", record}});
  ASSERT_TRUE(w.RunUntil([&] { return Current<DQStateGameResult>(seat) != nullptr; }));
  // Empties the list of requests so that the count below holds only what the second push causes.
  w.ClearRecordedRequests();
  // A second finished result before the next create asks for the next step instead.
  PushTo(seat, "DrawingQuizConfirmResult", {{"drawing_quiz", record}});
  w.Advance(0.2);
  // Exactly one request, whose path ends in the record's current_order of 2, while the screen
  // stays on the result.
  EXPECT_EQ(w.RequestsOf(seat, "PATCH", "/next/2").size(), 1u);
  EXPECT_TRUE(Current<DQStateGameResult>(seat));
  // Next opens the intro even from the result; a restart with an empty resync reply gives the
  // rule setting on an empty record.
  PushTo(seat, "DrawingQuizNext", {{"drawing_quiz", {{"status", 3}}}});
  ASSERT_TRUE(w.RunUntil([&] { return Current<DQStateGameStart>(seat) != nullptr; }));
  // Makes the seat's next read of the game fail. The pushed record is a finished one, so the two
  // checks after the restart show that nothing of it was kept.
  w.Faults().FailNext("*/drawing_quiz", 1, 500);
  PushTo(seat, "DrawingQuizRestart", {{"drawing_quiz", record}});
  ASSERT_TRUE(w.RunUntil([&] { return Current<DQStateRuleSetting>(seat) != nullptr; }));
  DQSessionWorlds::In(seat, [] {
    EXPECT_FALSE(DQGameDataManager::Instance()->IsRuleCreated());
    EXPECT_FALSE(DQGameDataManager::Instance()->IsFinished());
  });
  // An unknown channel and an event push change no screen.
  PushTo(seat, "DrawingQuizSomethingElse", {{"drawing_quiz", record}});
  PushTo(seat, "DrawingQuizEvent", {{"drawing_quiz_event", {{"id", 1}, {"user_id", 0}}}});
  w.Advance(0.2);
  EXPECT_TRUE(Current<DQStateRuleSetting>(seat));
}

TEST(DQScenario, AReconnectWhileAnsweringRebuildsTheListsAndThumbnailsBeforeTheScreen) {
  DQSessionWorlds w;
  ASSERT_TRUE(w.Start());
  ASSERT_TRUE(w.ToDrawing());
  w.In(w.owner, [] { DQDrawingManager::Instance()->StartDrawing(); });
  w.Stroke(w.owner, {{60, 60}, {120, 80}});
  ASSERT_TRUE(w.RunUntil([&] { return SenderIdle(w.owner); }));
  w.Advance(0.2);
  // The player's socket goes and stays shut until the first question is open: the owner's next
  // event, the finish and the question's push never reach it.
  w.Faults().RefuseNextUpgrades(1000);
  w.CloseSocketsOf(w.player.creds.id);
  w.Stroke(w.owner, {{60, 300}, {160, 330}});
  ASSERT_TRUE(w.RunUntil([&] { return SenderIdle(w.owner); }));
  for (Seat* s : w.Players())
    w.In(*s, [] {
      DQDrawingManager::Instance()->StopDrawing();
      NetworkManager::Instance()->DrawingQuizFinishDrawing({});
    });
  // Waits for both the owner's screen and the server's record, so the question is really open
  // before the player's missed pushes are judged.
  ASSERT_TRUE(w.RunUntil(
      [&] { return Current<DQStateGameStart>(w.owner) && w.Record().value("status", 0) == 3; }));
  // Still drawing, which shows that the player got neither the finish nor the question's push.
  EXPECT_TRUE(Current<DQStateDrawing>(w.player));
  w.Faults().Clear();
  ASSERT_TRUE(w.RunUntil([&] { return Current<DQStateGameMain>(w.player) != nullptr; }));
  const uint64_t own = DQSessionWorlds::MyHash(w.owner);
  // The owner's second stroke was drawn while the player was cut off, so equal hashes mean that
  // its events came with the reconnect.
  EXPECT_EQ(DQSessionWorlds::HashOfEvents(w.player, w.owner.creds.id), own);
  DQSessionWorlds::In(w.player, [&] {
    auto texture = DQDrawingManager::Instance()->GetTexture(w.owner.creds.id);
    ASSERT_NE(texture, nullptr) << "thumbnails rendered before the answering screen";
  });
}

}  // namespace
}  // namespace drawing_quiz::testing

namespace drawing_quiz::testing {
namespace {

TEST(DQScenario, AMasterThatNeverReadsIsAskedAFewTimesThenTheDummyStandsIn) {
  DQSessionWorlds w;
  // SetUp and not Start, because Start also loads the games, and the fault has to be in place
  // before the first master request.
  ASSERT_TRUE(w.SetUp());
  // Far more failures than the seats will ask for, so no try succeeds and the count below is the
  // limit itself.
  w.Faults().FailNext("*/drawing_quiz/master", 100, 500);
  for (Seat* s : w.Seats()) w.LoadGame(*s);
  ASSERT_TRUE(w.RunUntil([&] {
    for (Seat* s : w.Seats())
      if (!Current<DQStateRuleSetting>(*s)) return false;
    return true;
  }));
  for (Seat* s : w.Seats()) {
    EXPECT_EQ(w.RequestsOf(*s, "GET", "/drawing_quiz/master").size(),
              static_cast<size_t>(DQStateTitleLoading::MasterTriesBeforeDummy))
        << s->name;
    DQSessionWorlds::In(
        *s, [] { EXPECT_EQ(DQMasterManager::Instance()->GetGenreDataAll().size(), 8u); });
  }
}

TEST(DQScenario, TheTitleShowsWhileLoading) {
  DQSessionWorlds w;
  ASSERT_TRUE(w.SetUp());
  // Only the owner loads the game; the other seats never join, which keeps the title on the
  // screen.
  w.LoadGame(w.owner);
  ASSERT_TRUE(w.RunUntil([&] { return Current<DQStateTitleLoading>(w.owner) != nullptr; }));
  w.Advance(4);
  // Alone, the owner waits for the others on the title.
  ASSERT_TRUE(Current<DQStateTitleLoading>(w.owner));
  EXPECT_FALSE(engine::input::Touches::Of(*w.owner.world).MultiTouchEnabled())
      << "one finger draws at a time";
  EXPECT_FALSE(w.Screenshot(w.owner, "dq_title_loading").empty());
  DQSessionWorlds::In(w.owner, [] {
    // A text that is missing from the translations reads "key not found", so each key of the title
    // is compared with those words.
    for (const char* key : {"drawingquiz_title", "drawingquiz_titleSub", "drawingquiz_waitPlayers"})
      EXPECT_NE(common::kit::Translate(key), "key not found") << key;
  });
}

TEST(DQScenarioLoopback, OnRealSocketsAStrokeReachesEverySeatWhole) {
  DQSessionWorlds w(/*inProcess=*/false);
  ASSERT_TRUE(w.Start());
  ASSERT_TRUE(w.ToDrawing());
  w.In(w.owner, [] { DQDrawingManager::Instance()->StartDrawing(); });
  w.Stroke(w.owner, {{30, 400}, {200, 420}, {380, 300}});
  ASSERT_TRUE(w.RunUntil([&] { return SenderIdle(w.owner); }));
  const uint64_t own = DQSessionWorlds::MyHash(w.owner);
  // Polls instead of waiting a fixed time, since delivery over real sockets has no set length.
  // HashOfEvents redraws from nothing at each call, so asking again does no harm.
  ASSERT_TRUE(w.RunUntil([&] {
    for (Seat* s : w.Seats())
      if (DQSessionWorlds::HashOfEvents(*s, w.owner.creds.id) != own) return false;
    return true;
  }));
}

}  // namespace
}  // namespace drawing_quiz::testing
