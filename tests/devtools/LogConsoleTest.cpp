/*
 * Puts the log console through its paces inside the debug menu that owns it, from the log call to
 * the drawn pixel. A ConsoleWorld instantiates the menu's template, steps a frame and picks the
 * console out of it. Lines then enter through engine::Log and are read back as Lines(), the
 * bounded store, or as VisibleText(), the window that ScrollBy moves over that store. Setup leaves
 * the console pointer null instead of failing, so the tests assert it before using it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "devtools/tools/DebugMenuTemplates.h"
#include "devtools/tools/console/LogConsole.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/Toggle.h"
#include "frame/scenes/Template.h"
#include "frame/debug/DebugItemToggle.h"
#include "frame/debug/DebugMenu.h"
#include "support/HostedWorld.h"

namespace {

using devtools::LogConsole;

struct ConsoleWorld : HostedWorld {
  DebugMenu* menu = nullptr;
  LogConsole* console = nullptr;
  ConsoleWorld() : HostedWorld(false) {
    devtools::RegisterDebugMenuTemplates();
    std::string name(devtools::kDebugTemplate);
    engine::GameObject* go = Template(name, name).Instantiate();
    menu = go ? go->GetComponent<DebugMenu>() : nullptr;
    Step();
    console = menu && menu->Console() ? menu->Console()->GetComponent<LogConsole>() : nullptr;
  }
  // Needs a non-null menu, which a non-null console already implies. Gives null when the item
  // under the console's label is missing or is not a toggle.
  engine::ui::Toggle* ConsoleToggle() const {
    auto* item = dynamic_cast<DebugItemToggle*>(menu->GetItemByName(DebugMenu::kConsoleLabel));
    return item ? item->Toggle() : nullptr;
  }
};

TEST(LogConsole, KeepsTheNewestLinesWithinItsBound) {
  ConsoleWorld w;
  ASSERT_NE(w.console, nullptr);
  for (size_t i = 0; i < LogConsole::kMaxLines + 100; ++i)
    engine::Log::Info("line " + std::to_string(i));
  ASSERT_EQ(w.console->Lines().size(), LogConsole::kMaxLines);
  EXPECT_EQ(w.console->Lines().front(), "line 100");
  EXPECT_EQ(w.console->Lines().back(), "line " + std::to_string(LogConsole::kMaxLines + 99));
  // A message of several lines takes a line each; warnings and errors are marked.
  engine::Log::Error("first\nsecond");
  EXPECT_EQ(w.console->Lines()[LogConsole::kMaxLines - 2], "[E] first");
  EXPECT_EQ(w.console->Lines().back(), "second");
}

TEST(LogConsole, ScrollsBackAndHoldsItsPlaceWhileLinesArrive) {
  ConsoleWorld w;
  ASSERT_NE(w.console, nullptr);
  for (int i = 0; i < 100; ++i) engine::Log::Info("line " + std::to_string(i));
  std::string newest = w.console->VisibleText();
  EXPECT_EQ(newest.substr(newest.rfind('\n') + 1), "line 99");
  // Newlines separate the lines and none follows the last, so a full window holds one fewer than
  // kVisibleLines.
  EXPECT_EQ(std::count(newest.begin(), newest.end(), '\n'), LogConsole::kVisibleLines - 1);

  w.console->ScrollBy(10);
  std::string back = w.console->VisibleText();
  EXPECT_EQ(back.substr(back.rfind('\n') + 1), "line 89");
  engine::Log::Info("line 100");
  EXPECT_EQ(w.console->VisibleText(), back);  // scrolled back: the view stays put
  w.console->ScrollBy(-1000);
  EXPECT_EQ(w.console->Scroll(), 0);
  engine::Log::Info("line 101");
  std::string follow = w.console->VisibleText();
  EXPECT_EQ(follow.substr(follow.rfind('\n') + 1), "line 101");
  w.console->ScrollBy(1000);  // no further back than the oldest line
  EXPECT_EQ(w.console->VisibleText().rfind("line 0\n", 0), 0u);
}

TEST(LogConsole, TheMenuTogglesItAndHideRemovesIt) {
  ConsoleWorld w;
  ASSERT_NE(w.console, nullptr);
  auto* toggle = w.ConsoleToggle();
  ASSERT_NE(toggle, nullptr);
  EXPECT_FALSE(w.console->IsShown());
  toggle->SetIsOn(true);
  EXPECT_TRUE(w.console->IsShown());
  // A log line that looks like markup is shown as it is.
  engine::Log::Info("<color=red>Network</color> 200");
  w.Step(2);
  EXPECT_NE(w.console->VisibleText().find("<color=red>Network</color> 200"), std::string::npos);

  engine::render::HeadlessRenderer renderer(540, 960);
  ASSERT_TRUE(renderer.Ok());
  auto picture = renderer.Render(w.world);
  ASSERT_NE(picture, nullptr);
  if (const char* out = std::getenv("KESTRONA_TEST_OUTPUT"))
    renderer.SaveScreenshot(std::string(out) + "/debug_log_console.png");
  // The lower half is the console's dark panel; the upper half is left to the game.
  EXPECT_LT(picture->GetPixel(500, 900).r, 0.3f);
  // Low red alone would also fit a transparent pixel where nothing was drawn; the alpha check
  // rules that out.
  EXPECT_GT(picture->GetPixel(500, 900).a, 0.5f);

  toggle->SetIsOn(false);
  EXPECT_FALSE(w.console->IsShown());
  w.menu->Hide();
  w.Step();
  // Asked through the menu, because the saved console pointer is not to be relied on after Hide.
  EXPECT_EQ(w.menu->Console(), nullptr);
}

}  // namespace
