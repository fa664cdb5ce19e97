// The word chain's strokes across seats: the drawer's samples batched to the server, watchers
// drawing them live, a late seat replaying the history, and the sender's batching rules.
#include <gtest/gtest.h>

#include <string>

#include "LMSessionWorlds.h"
#include "engine/Json.h"
#include "games/loomlet/GameScene.h"
#include "games/loomlet/data/LMGameDataManager.h"
#include "games/loomlet/draw/LMSender.h"
#include "games/loomlet/flow/LMStates.h"
#include "server/NetworkManager.h"
#include "ui/canvas/Drawing.h"

namespace loomlet::testing {
namespace {

using testsupport::Current;

// The samples of each Add request the seat sent, in order.
std::vector<nlohmann::json> SentAdds(LMSessionWorlds& w, Seat& seat) {
  std::vector<nlohmann::json> out;
  for (const auto& r : w.RequestsOf(seat, "POST", "loomlet_events")) {
    auto event = engine::json::Parse(r.body).value_or(nullptr)["loomlet_event"];
    if (event["type"] == "LoomletEvent::Add")
      out.push_back(engine::json::Parse(event["data"].get<std::string>()).value_or(nullptr));
  }
  return out;
}
std::vector<std::string> SentTypes(LMSessionWorlds& w, Seat& seat) {
  std::vector<std::string> out;
  for (const auto& r : w.RequestsOf(seat, "POST", "loomlet_events"))
    out.push_back(engine::json::Parse(r.body).value_or(nullptr)["loomlet_event"]["type"]);
  return out;
}

TEST(LMStrokes, TheDrawersStrokesReachTheWatcherAndALateSeatReplaysTheSamePictures) {
  LMSessionWorlds w(true, true);
  ASSERT_TRUE(w.Start({&w.late}));
  ASSERT_TRUE(w.StartGame());
  ASSERT_TRUE(w.ToTurn());
  Seat* drawer = w.Drawer();
  ASSERT_EQ(drawer, &w.owner);
  w.Stroke(w.owner, {{100, 100}, {140, 120}, {180, 180}});
  w.Stroke(w.owner, {{300, 60}, {320, 400}});
  w.Advance(1.2);
  ASSERT_TRUE(
      w.RunUntil([&] { return w.OtherCanvasHash(w.player) == w.UserCanvasHash(w.owner); }, 200));
  EXPECT_NE(w.PictureHash(w.player, 1), 0u);
  EXPECT_EQ(w.PictureHash(w.player, 1), w.PictureHash(w.owner, 1));
  EXPECT_EQ(w.PictureHash(w.observer, 1), w.PictureHash(w.owner, 1));

  // Back takes the last stroke off everywhere.
  const uint64_t withTwo = w.UserCanvasHash(w.owner);
  w.In(w.owner, [] { StateManager::Instance()->GetCurrentState<GameStateMain>()->OnClickBack(); });
  ASSERT_NE(w.UserCanvasHash(w.owner), withTwo);
  ASSERT_TRUE(
      w.RunUntil([&] { return w.OtherCanvasHash(w.player) == w.UserCanvasHash(w.owner); }, 200));
  EXPECT_EQ(SentTypes(w, w.owner).back(), "LoomletEvent::Undo");
  EXPECT_EQ(w.PictureHash(w.player, 1), w.PictureHash(w.owner, 1));

  // A seat that comes in now replays the history and watches on from the same picture.
  w.LoadGame(w.late);
  w.loaded.push_back(&w.late);
  ASSERT_TRUE(w.RunUntil([&] { return Current<GameStateWait>(w.late) != nullptr; }));
  ASSERT_TRUE(
      w.RunUntil([&] { return w.OtherCanvasHash(w.late) == w.UserCanvasHash(w.owner); }, 400));
  EXPECT_EQ(w.PictureHash(w.late, 1), w.PictureHash(w.owner, 1));
  w.Stroke(w.owner, {{20, 20}, {60, 30}});
  w.Advance(1.2);
  ASSERT_TRUE(w.RunUntil(
      [&] {
        return w.OtherCanvasHash(w.late) == w.UserCanvasHash(w.owner) &&
               w.OtherCanvasHash(w.player) == w.UserCanvasHash(w.owner);
      },
      200));
}

TEST(LMStrokes, TheSenderBatchesPerFlushDropsRepeatsAndSendsBackAtOnceWhenNothingWaits) {
  LMSessionWorlds w;
  ASSERT_TRUE(w.Start());
  ASSERT_TRUE(w.StartGame());
  ASSERT_TRUE(w.ToTurn());
  w.Advance(1.2);
  w.ClearRecordedRequests();
  // A held finger is one sample; the pen-up after a stroke always goes.
  w.Stroke(w.owner, {{50, 50}, {50, 50}, {50, 50}, {60, 50}});
  w.In(w.owner, [] {
    LMSender* sender = LMSender::Instance();
    sender->AddData(1, PixelData{70, 70});
    sender->AddData(1, PixelData{-1, -1});
    sender->AddData(1, PixelData{-1, -1});
  });
  w.Advance(1.2);
  auto adds = SentAdds(w, w.owner);
  ASSERT_EQ(adds.size(), 1u);
  EXPECT_EQ(
      adds[0],
      nlohmann::json::parse(
          R"([{"x":50,"y":50},{"x":60,"y":50},{"x":-1,"y":-1},{"x":70,"y":70},{"x":-1,"y":-1}])"));
  // Nothing buffered: Back's undo goes out at once, with no Add before it.
  w.In(w.owner, [] { StateManager::Instance()->GetCurrentState<GameStateMain>()->OnClickBack(); });
  ASSERT_TRUE(w.RunUntil([&] { return SentTypes(w, w.owner).size() == 2; }, 3));
  EXPECT_EQ(SentTypes(w, w.owner).back(), "LoomletEvent::Undo");
  EXPECT_EQ(SentAdds(w, w.owner).size(), 1u);
}

TEST(LMStrokes, AnAddThatGetsNoAnswerIsSentAgainBeforeTheClearSoWatchersSeeIt) {
  LMSessionWorlds w;
  ASSERT_TRUE(w.Start());
  ASSERT_TRUE(w.StartGame());
  ASSERT_TRUE(w.ToTurn());
  w.Faults().ResetNext("loomlet_events", 1);
  w.Stroke(w.owner, {{200, 200}, {260, 260}});
  w.Advance(1.2);
  w.Stroke(w.owner, {{10, 400}, {90, 420}});
  w.In(w.owner, [] { StateManager::Instance()->GetCurrentState<GameStateMain>()->OnClickBack(); });
  ASSERT_TRUE(w.RunUntil(
      [&] {
        auto types = SentTypes(w, w.owner);
        return !types.empty() && types.back() == "LoomletEvent::Undo";
      },
      300));
  ASSERT_TRUE(
      w.RunUntil([&] { return w.OtherCanvasHash(w.player) == w.UserCanvasHash(w.owner); }, 200));
  // The first stroke survived the lost request.
  w.In(w.player, [] {
    auto* scene = GameScene::Instance();
    EXPECT_EQ(scene->_otherCanvas->SnapshotCount(), 2u);
  });
}

TEST(LMStrokes, AnEventPushedTwiceDrawsOnceAndALateOneDrawsIntoItsOwnTurn) {
  LMSessionWorlds w;
  ASSERT_TRUE(w.Start());
  ASSERT_TRUE(w.StartGame());
  ASSERT_TRUE(w.ToTurn());
  w.Stroke(w.owner, {{100, 100}, {400, 400}});
  w.Advance(1.2);
  ASSERT_TRUE(
      w.RunUntil([&] { return w.OtherCanvasHash(w.player) == w.UserCanvasHash(w.owner); }, 200));
  const uint64_t picture = w.PictureHash(w.player, 1);
  auto undo = nlohmann::json{
      {"loomlet_event", {{"type", "LoomletEvent::Undo"}, {"order", 1}, {"data", ""}, {"id", 99}}}};
  w.In(w.player, [&] {
    auto* scene = GameScene::Instance();
    scene->_otherCanvas->UpdatePixel(PixelData{5, 5});
    scene->_otherCanvas->UpdatePixel(PixelData{-1, -1});
    scene->WsDataQueue.push_back({"LoomletEvent", undo.dump()});
    scene->WsDataQueue.push_back({"LoomletEvent", undo.dump()});
    scene->ApplyWsData();
  });
  // One undo took the extra dot off; the second copy changed nothing.
  EXPECT_EQ(w.OtherCanvasHash(w.player), w.UserCanvasHash(w.owner));
  EXPECT_EQ(w.PictureHash(w.player, 1), picture);

  // The word ends turn 1; an event of it that the watcher had not drawn yet arrives after.
  w.In(w.owner, [] { NetworkManager::Instance()->EndTextInput("あ", 1, {}); });
  ASSERT_TRUE(w.RunUntil([&] { return w.CurrentOrder(w.player) == 2; }));
  auto late = nlohmann::json{{"loomlet_event",
                              {{"type", "LoomletEvent::Add"},
                               {"order", 1},
                               {"data", R"([{"x":30,"y":480},{"x":480,"y":30},{"x":-1,"y":-1}])"},
                               {"id", 100}}}};
  ASSERT_TRUE(w.RunUntil([&] { return Current<GameStateWait>(w.observer) != nullptr; }));
  w.In(w.observer, [&] {
    auto* scene = GameScene::Instance();
    scene->WsDataQueue.push_back({"LoomletEvent", late.dump()});
    scene->ApplyWsData();
  });
  EXPECT_NE(w.PictureHash(w.observer, 1), picture);
  EXPECT_NE(w.PictureHash(w.observer, 1), 0u);
  EXPECT_EQ(w.PictureHash(w.observer, 2), 0u);  // the new turn's picture is untouched
}

}  // namespace
}  // namespace loomlet::testing
