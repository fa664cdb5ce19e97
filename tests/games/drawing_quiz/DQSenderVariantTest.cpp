// The development variant of the pen's sender against the local game server: refused repeats,
// one request at a time, at least half a second apart, and replies reported by order.
#include <gtest/gtest.h>

#include <chrono>
#include <utility>
#include <vector>

#include "DQSessionWorlds.h"
#include "engine/GameObject.h"
#include "games/drawing_quiz/draw/DQSenderTest.h"

namespace drawing_quiz::testing {
namespace {

TEST(DQSenderVariant, SendsOneBatchAtATimeHalfASecondApartAndReportsEachOrder) {
  DQSessionWorlds w;
  ASSERT_TRUE(w.Start());
  ASSERT_TRUE(w.ToDrawing());
  auto sentCount = [&] { return w.RequestsOf(w.owner, "POST", "drawing_quiz_events").size(); };
  const std::size_t before = sentCount();
  engine::Ref<DQSenderTest> sender;
  std::vector<std::pair<int32_t, int32_t>> replies;
  w.In(w.owner, [&] {
    sender = engine::GameObject::Create("DQSenderTest")->AddComponent<DQSenderTest>();
    sender->SetOnComplete([&](int32_t order, int32_t status) { replies.emplace_back(order, status); });
    EXPECT_EQ(sender->AddData({5, 6, 0}), 1);
    EXPECT_EQ(sender->AddData({5, 6, 0}), -1) << "a repeat of the previous sample";
    EXPECT_EQ(sender->AddData({7, 8, 40}), 1);
  });
  // The first batch goes at the end of the next frame.
  w.Advance(1.0 / 30);
  ASSERT_EQ(sentCount(), before + 1);
  EXPECT_EQ(w.RequestsOf(w.owner, "POST", "drawing_quiz_events").back().body,
            R"({"drawing_quiz_event":{"type":"DrawingQuizEvent::Add","data":"[[5,6,0],[7,8,40]]"}})");
  ASSERT_TRUE(w.RunUntil([&] { return !replies.empty(); }));
  EXPECT_EQ(replies.front(), std::make_pair(1, 200));

  // The next batch waits for half a second since the first request.
  w.In(w.owner, [&] { EXPECT_EQ(sender->AddData({9, 9, 80}), 2); });
  w.Advance(0.2);
  EXPECT_EQ(sentCount(), before + 1);
  ASSERT_TRUE(w.RunUntil([&] { return sentCount() == before + 2; }));

  // While a request is held by the server, nothing else goes out, however long it takes.
  ASSERT_TRUE(w.RunUntil([&] { return replies.size() == 2; }));
  w.Faults().DelayNext("*/drawing_quiz_events", 1, std::chrono::milliseconds(1500));
  w.Advance(0.6);
  w.In(w.owner, [&] { EXPECT_EQ(sender->AddData({10, 10, 120}), 3); });
  w.Advance(1.0 / 30);
  ASSERT_EQ(sentCount(), before + 3);
  w.In(w.owner, [&] { EXPECT_EQ(sender->AddData({11, 11, 160}), 4); });
  w.Advance(0.7);
  EXPECT_EQ(sentCount(), before + 3) << "one request in flight at most";
  ASSERT_TRUE(w.RunUntil([&] { return replies.size() == 3; }));
  EXPECT_EQ(replies[2], std::make_pair(3, 200));
  ASSERT_TRUE(w.RunUntil([&] { return replies.size() == 4; }));
  EXPECT_EQ(replies[3], std::make_pair(4, 200));
  EXPECT_EQ(sentCount(), before + 4);
}

}  // namespace
}  // namespace drawing_quiz::testing
