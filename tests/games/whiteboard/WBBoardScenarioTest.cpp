/*
 * Draws strokes on two boards joined by a local game server and checks what each board's pixels
 * and event ids come to. A test starts the worlds, queues its faults before the stroke they should
 * hit, draws, and lets the clock run until Settled finds both senders idle and the ids equal. Ids
 * start at 0 for an entry that is there before any stroke, so n stored events give n + 1 orders.
 */
#include <gtest/gtest.h>

#include "WBBoardWorlds.h"
#include "devtools/server/FaultInjector.h"

using whiteboard::Constants;

TEST(WBBoardScenario, AStrokeOnOneBoardIsTheSameBufferOnTheOtherOverLoopbackSockets) {
  WBBoardWorlds w(/*inProcess=*/false);
  ASSERT_TRUE(w.Start());
  w.Stroke(w.a, {200, 700}, 40);
  ASSERT_TRUE(w.Settled());
  // Two blank boards would also compare equal, so the ink count proves that something was drawn.
  EXPECT_GT(WBBoardWorlds::Inked(w.a), 100);
  EXPECT_TRUE(WBBoardWorlds::Pixels(w.a) == WBBoardWorlds::Pixels(w.b));
  w.Screenshot(w.b, "stroke-on-b");
}

TEST(WBBoardScenario, ALongStrokeGoesOutInOrderAs200And200And51) {
  WBBoardWorlds w;
  ASSERT_TRUE(w.Start());
  // This short stroke is posted as a batch of its own, which the check below skips with begin() +
  // 1.
  w.Stroke(w.a, {150, 300}, 5);
  ASSERT_TRUE(w.Settled());
  // 450 samples and the closing pen-up make 451, sent as 200 + 200 + 51.
  w.Stroke(w.a, {150, 400}, 450);
  ASSERT_TRUE(w.Settled());
  auto sizes = w.PostedBatchSizes(w.a);
  ASSERT_EQ(sizes.size(), 4u);
  EXPECT_EQ(std::vector<size_t>(sizes.begin() + 1, sizes.end()),
            (std::vector<size_t>{200, 200, 51}));
  EXPECT_EQ(WBBoardWorlds::Orders(w.b), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_TRUE(WBBoardWorlds::Pixels(w.a) == WBBoardWorlds::Pixels(w.b));
}

TEST(WBBoardScenario, UndoAndClearReachTheOtherBoardAndUndoWaitsForQueuedBatches) {
  WBBoardWorlds w;
  ASSERT_TRUE(w.Start());
  w.Stroke(w.a, {200, 700}, 20);
  w.Stroke(w.a, {200, 1100}, 20);
  // The second batch is still queued: Undo is refused.
  WBBoardWorlds::In(w.a, [] { whiteboard::WBDrawingManager::Instance()->Undo(); });
  ASSERT_TRUE(w.Settled());
  // Two posts are the two strokes; an undo that had not been refused would have added a third.
  EXPECT_TRUE(w.RequestsOf(w.a, "POST", "whiteboard_events").size() == 2u);
  // Plain auto copies the buffer that Pixels returns by reference, so the later undo cannot change
  // this picture.
  const auto twoStrokes = WBBoardWorlds::Pixels(w.b);
  WBBoardWorlds::In(w.a, [] { whiteboard::WBDrawingManager::Instance()->Undo(); });
  // Settled asks only for equal ids, not for a new one, so the test first waits until b holds 0,
  // two strokes and the undo.
  ASSERT_TRUE(w.RunUntil([&] { return WBBoardWorlds::Orders(w.b).size() == 4; }));
  ASSERT_TRUE(w.Settled());
  EXPECT_FALSE(WBBoardWorlds::Pixels(w.b) == twoStrokes);
  EXPECT_TRUE(WBBoardWorlds::Pixels(w.a) == WBBoardWorlds::Pixels(w.b));
  WBBoardWorlds::In(w.b, [] { whiteboard::WBDrawingManager::Instance()->Clear(); });
  ASSERT_TRUE(w.RunUntil([&] { return WBBoardWorlds::Orders(w.a).size() == 5; }));
  EXPECT_EQ(WBBoardWorlds::Inked(w.a), 0);
  EXPECT_EQ(WBBoardWorlds::Inked(w.b), 0);
}

TEST(WBBoardScenario, ABoardFullReplyWithdrawsOnlyTheDrawersStroke) {
  WBBoardWorlds w;
  ASSERT_TRUE(w.Start());
  w.Stroke(w.b, {200, 1000}, 20);
  ASSERT_TRUE(w.Settled());
  const auto before = WBBoardWorlds::Pixels(w.b);
  w.Faults().FailNext("*/whiteboard/whiteboard_events", 1, 422);
  w.Stroke(w.a, {200, 700}, 20);
  ASSERT_TRUE(w.Settled());
  EXPECT_TRUE(WBBoardWorlds::Pixels(w.a) == before) << "the drawer's stroke is gone";
  EXPECT_TRUE(WBBoardWorlds::Pixels(w.b) == before) << "the other's stroke stays";
}

TEST(WBBoardScenario, AnEventThatTakesThePredictedIdLiesAboveTheOwnBatchOnBothBoards) {
  WBBoardWorlds w;
  ASSERT_TRUE(w.Start());
  // a's request is held back, so b's overlapping stroke is stored first.
  w.Faults().DelayNext("*/whiteboard/whiteboard_events", 1, std::chrono::milliseconds(3000));
  {
    engine::World::Scope scope(*w.a.world);
    // A colour other than the starting black makes it visible which stroke lies on top where the
    // two overlap.
    whiteboard::WBGameDataManager::Instance()->SetColor(Constants::ColorType::Red);
  }
  w.Stroke(w.a, {200, 700}, 30);
  EXPECT_EQ(WBBoardWorlds::Drawing(w.a)->LocalOrder(), 2);
  w.Stroke(w.b, {210, 700}, 30);
  ASSERT_TRUE(w.Settled());
  EXPECT_EQ(WBBoardWorlds::Drawing(w.a)->History().PixelHistory().GetHistory(2)->userID,
            w.a.creds.id)
      << "b's event took id 1";
  EXPECT_TRUE(WBBoardWorlds::Pixels(w.a) == WBBoardWorlds::Pixels(w.b));
}

TEST(WBBoardScenario, FaultsAtBusyMomentsEndWithEqualBoardsAndNoDuplicates) {
  WBBoardWorlds w;
  ASSERT_TRUE(w.Start());
  w.Faults().ResetNext("*/whiteboard/whiteboard_events", 1);
  w.Stroke(w.a, {200, 700}, 30);
  w.CloseSocketsOf(w.b.creds.id);
  w.Stroke(w.b, {200, 1200}, 30);
  w.Faults().DropNextPushes(1, w.a.creds.id, "WhiteboardEvent");
  w.Stroke(w.b, {300, 900}, 30);
  // Settled would not do here: it also needs equal ids, and a misses one until it reconnects.
  ASSERT_TRUE(w.RunUntil([&] {
    return !WBBoardWorlds::Of<whiteboard::WBSender>(w.a)->IsSending() &&
           !WBBoardWorlds::Of<whiteboard::WBSender>(w.b)->IsSending();
  }));
  // The dropped push and the closed socket heal at the next reconnect's history read.
  w.CloseSocketsOf(w.a.creds.id);
  // Four ids are entry 0 and the three strokes; a stroke stored twice by a retry would make five.
  ASSERT_TRUE(w.RunUntil([&] {
    return WBBoardWorlds::Orders(w.a) == WBBoardWorlds::Orders(w.b) &&
           WBBoardWorlds::Orders(w.a).size() == 4;
  }));
  EXPECT_EQ(WBBoardWorlds::Orders(w.a), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_TRUE(WBBoardWorlds::Pixels(w.a) == WBBoardWorlds::Pixels(w.b));
}
