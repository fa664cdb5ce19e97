// Debug mode of start-up: the debug menu's nine buttons, and the buttons that act for a test
// user doing nothing in a hosted run.
#include <gtest/gtest.h>

#include "StartUpFixture.h"
#include "boot/Entry.h"
#include "devtools/tools/DebugMenuTemplates.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "frame/debug/DebugItemBase.h"
#include "frame/debug/DebugMenu.h"

using DebugModeStartUp = StartUpFixture;

namespace {
void Click(DebugItemBase* item) {
  ASSERT_NE(item, nullptr);
  auto* button = item->gameObject()->GetComponentInChildren<engine::ui::Button>(true);
  ASSERT_NE(button, nullptr);
  button->onClick();
}
}  // namespace

TEST_F(DebugModeStartUp, ADevelopmentBuildAddsTheNineButtonsUntaggedInOrder) {
  devtools::RegisterDebugMenuTemplates();
  BootTestPlayer p;
  AnswerAll(p, 6, InitValues(0), SessionReply());
  p.Install();
  ASSERT_TRUE(p.RunUntil([] { return OnScene(SceneType::Whiteboard); }));
  p.Step(3);
  engine::World::Scope scope(p.world);
  DebugMenu* menu = DebugMenu::Instance();
  ASSERT_NE(menu, nullptr);
  std::vector<std::string> labels;
  for (DebugItemBase* item : menu->Items()) {
    labels.push_back(item->Name());
    EXPECT_EQ(item->Tag(), "") << item->Name();
  }
  const std::vector<std::string> expected = {"デバッグOFF",
                                             "EntrySceneに戻る",
                                             "部屋を抜ける",
                                             "アプリ終了して部屋を抜ける",
                                             "GetInitValue",
                                             "マスター削除",
                                             "RealtimeRegion",
                                             "RealtimeLeaveRoom",
                                             "KeepAliveInBackground 10"};
  // The menu's resource holds the tapper and the log console: their toggles come first, made
  // as the menu wakes.
  ASSERT_GE(labels.size(), expected.size() + 2);
  EXPECT_EQ(labels[0], DebugMenu::kAutoTapLabel);
  EXPECT_EQ(labels[1], DebugMenu::kConsoleLabel);
  EXPECT_EQ(std::vector<std::string>(labels.begin() + 2, labels.begin() + 11), expected);
  EXPECT_TRUE(engine::Log::Enabled());
}

TEST_F(DebugModeStartUp, TestUserButtonsDoNothingInAHostedRun) {
  devtools::RegisterDebugMenuTemplates();
  BootTestPlayer p;
  // A game scene that sends nothing of its own but pictures, so that every other request is the
  // buttons'.
  AnswerAll(p, 22, InitValues(0), SessionReply());
  p.Install();
  ASSERT_TRUE(p.RunUntil([] { return OnScene(SceneType::Martial); }));
  p.Step(3);
  server.ClearRecordedRequests();
  {
    engine::World::Scope scope(p.world);
    ASSERT_NE(DebugMenu::Instance(), nullptr);
    Click(DebugMenu::Instance()->GetItemByName("アプリ終了して部屋を抜ける"));
  }
  p.driver.Advance(2);
  EXPECT_TRUE(p.Logged("アプリ終了して部屋を抜ける: only in a stand-alone run"));
  // The martial scene's own traffic is its loading of the players' pictures.
  for (const auto& r : server.RecordedRequests())
    EXPECT_EQ(r.target.rfind("/user_images/", 0), 0u) << r.method << " " << r.target;
  auto before = p.host->Requests().size();
  {
    engine::World::Scope scope(p.world);
    Click(DebugMenu::Instance()->GetItemByName("GetInitValue"));
  }
  ASSERT_EQ(p.host->Requests().size(), before + 1);
  EXPECT_EQ(p.host->Requests().back().name, "getInitValue");
}

TEST_F(DebugModeStartUp, BackToTheEntrySceneRunsStartUpAgainWithTheSameMenu) {
  devtools::RegisterDebugMenuTemplates();
  BootTestPlayer p;
  AnswerAll(p, 6, InitValues(0), SessionReply());
  p.Install();
  ASSERT_TRUE(p.RunUntil([] { return OnScene(SceneType::Whiteboard); }));
  p.Step(3);
  size_t items = 0;
  {
    engine::World::Scope scope(p.world);
    items = DebugMenu::Instance()->Items().size();
    Click(DebugMenu::Instance()->GetItemByName("EntrySceneに戻る"));
  }
  ASSERT_TRUE(p.RunUntil([] { return OnScene(SceneType::Entry); }));
  p.host->Clear();
  ASSERT_TRUE(p.RunUntil([] { return OnScene(SceneType::Whiteboard); }));
  EXPECT_EQ(p.RequestNames().front(), "getAppID");
  engine::World::Scope scope(p.world);
  EXPECT_EQ(p.world.FindObjectsOfType<DebugMenu>(true).size(), 1u);
  EXPECT_EQ(DebugMenu::Instance()->Items().size(), items);
}
