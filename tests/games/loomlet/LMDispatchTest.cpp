// The word chain's push dispatch: which pushes change the screen, and when they only choose
// where title loading leads.
#include <gtest/gtest.h>

#include <string>

#include "LMSessionWorlds.h"
#include "games/loomlet/GameScene.h"
#include "games/loomlet/data/Constants.h"
#include "games/loomlet/flow/LMStates.h"
#include "games/loomlet/views/Picture.h"
#include "games/loomlet/views/PictureManager.h"
#include "server/NetworkManager.h"

namespace loomlet::testing {
namespace {

using testsupport::Current;
using Type = Constants::NetworkDataType;

// Hands the record straight to the scene's listener inside the seat's own world, so a test decides
// exactly what arrives and when. The call returns before any driver step has run.
void Push(Seat& seat, Type type, const nlohmann::json& message) {
  LMSessionWorlds::In(seat, [&] { GameScene::Instance()->ReceiveListener(type, message.dump()); });
}

// The channel name settles the kind except for LoomletEvent, where the JSON inside has to be read.
// An event type outside the three known ones, text that does not parse and a channel of another
// game must each come back as None.
TEST(LMConstants, ChannelsAndEventTypesMapToTheirKinds) {
  const std::string add =
      R"({"loomlet_event":{"type":"LoomletEvent::Add","order":1,"data":"[]","id":1}})";
  const std::string clear = R"({"loomlet_event":{"type":"LoomletEvent::Clear"}})";
  const std::string undo = R"({"loomlet_event":{"type":"LoomletEvent::Undo"}})";
  const std::string other = R"({"loomlet_event":{"type":"LoomletEvent::Paint"}})";
  struct Case {
    const char* channel;
    std::string message;
    Type type;
  } cases[] = {
      {"LoomletCreated", "{}", Type::StartGame}, {"LoomletUpdated", "{}", Type::Update},
      {"LoomletFinished", "{}", Type::Finished}, {"LoomletDestroyed", "{}", Type::Destroyed},
      {"LoomletEvent", add, Type::PixelData},    {"LoomletEvent", clear, Type::ClearPicture},
      {"LoomletEvent", undo, Type::UndoPicture}, {"LoomletEvent", other, Type::None},
      {"LoomletEvent", "not json", Type::None},  {"MemoryGameNext", "{}", Type::None},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Constants::GetNetworkDataType(c.channel, c.message), c.type)
        << c.channel << c.message;
}

TEST(LMDispatch, AnUpdateOfTheSameTurnRefreshesTheStripAndKeepsTheScreen) {
  LMSessionWorlds w;
  ASSERT_TRUE(w.Start());
  ASSERT_TRUE(w.StartGame());
  ASSERT_TRUE(w.ToTurn());
  nlohmann::json record = w.Record();
  // The update goes out without its events, so the screen has to manage with the order list alone.
  record.erase("loomlet_events");
  // The array counts from 0 and the pictures from 1, so index 1 is the turn shown as picture 2
  // below.
  record["loomlet"]["orders"][1]["disabled"] = true;
  auto* before = Current<GameStateWait>(w.player);
  ASSERT_NE(before, nullptr);
  Push(w.player, Type::Update, record);
  w.driver.Step();
  EXPECT_EQ(Current<GameStateWait>(w.player), before);
  w.In(w.player, [] {
    auto* picture = dynamic_cast<Picture*>(GameScene::Instance()->_pictureManager->GetPicture(2));
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->IsDisconnectedShown());
  });
}

// Two turns are played through first, and each word goes in with the order it belongs to. The
// owner enters order 1, and the player may send order 2 only once its own screen has moved on to
// drawing.
TEST(LMDispatch, TheResultIsNeverLeft) {
  LMSessionWorlds w;
  ASSERT_TRUE(w.Start());
  ASSERT_TRUE(w.StartGame());
  ASSERT_TRUE(w.ToTurn());
  w.In(w.owner, [] { NetworkManager::Instance()->EndTextInput("あめ", 1, {}); });
  ASSERT_TRUE(w.RunUntil(
      [&] { return w.CurrentOrder(w.player) == 2 && Current<GameStateMain>(w.player); }));
  w.In(w.player, [] { NetworkManager::Instance()->EndTextInput("めだか", 2, {}); });
  ASSERT_TRUE(w.RunUntil([&] {
    for (Seat* s : w.loaded)
      if (!Current<GameStateResult>(*s)) return false;
    return true;
  }));
  nlohmann::json record = w.Record();
  // Turning the order back to 2 makes a finished game look like one in play, which is what would
  // pull the player off the result if the dispatch followed it.
  record["loomlet"]["current_order"] = 2;
  Push(w.player, Type::Update, record);
  w.driver.Step();
  EXPECT_NE(Current<GameStateResult>(w.player), nullptr);
}

TEST(LMDispatch, PushesInTitleLoadingOnlyChooseTheNextStateAndAnObserversAreDropped) {
  LMSessionWorlds w(true, true);
  // The held-back seats stay out of the loaded list, so the waits in StartGame and ToTurn do not
  // hang on screens that have not been opened yet.
  ASSERT_TRUE(w.Start({&w.late, &w.observer}));
  ASSERT_TRUE(w.StartGame());
  ASSERT_TRUE(w.ToTurn());
  nlohmann::json record = w.Record();
  record.erase("loomlet_events");
  for (Seat* s : {&w.late, &w.observer}) {
    w.LoadGame(*s);
    // Title loading is a passing state, so the wait ends as soon as it is current and the push
    // lands while it still is.
    ASSERT_TRUE(w.RunUntil([&] { return Current<TitleLoadingStateMain>(*s) != nullptr; }, 10));
    Push(*s, Type::StartGame, record);
    // No step runs between the push and this check, so it catches a listener that changes state at
    // once.
    EXPECT_NE(Current<TitleLoadingStateMain>(*s), nullptr);
  }
  ASSERT_TRUE(w.RunUntil([&] { return Current<GameStateLoadingDrawer>(w.late) != nullptr; }));
  // The observer's push was dropped: it went to preparation, and from the history to watching.
  ASSERT_TRUE(w.RunUntil([&] { return Current<GameStateWait>(w.observer) != nullptr; }));
}

}  // namespace
}  // namespace loomlet::testing
