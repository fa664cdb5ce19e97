// Martial's debug menu items: added under their own tag and removed without touching others.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools/tools/DebugMenuTemplates.h"
#include "engine/GameObject.h"
#include "engine/ui/Toggle.h"
#include "frame/debug/DebugItemToggle.h"
#include "frame/debug/DebugMenu.h"
#include "frame/scenes/Template.h"
#include "games/martial/flow/MAR_DebugPanel.h"
#include "rooms/PhotonManager.h"
#include "support/LoggedWorld.h"

namespace martial {
namespace {

// Builds a debug menu from its template and checks that Martial's panel adds its items under its
// own tag, that a toggle among them reaches the matchmaking setting, and that removal goes by tag.
// Names() reads the menu back per tag, so one test can compare Martial's items with those of
// others before and after.
struct MAR_DebugPanelTest : LoggedWorld {
  DebugMenu* menu = nullptr;
  MAR_DebugPanelTest() {
    devtools::RegisterDebugMenuTemplates();
    std::string name(devtools::kDebugWithoutTapperTemplate);
    Template menuTemplate(name, name);
    engine::GameObject* go = menuTemplate.Instantiate();
    // A template that gives no object leaves menu null, which the test's first assertion reports.
    menu = go ? go->GetComponent<DebugMenu>() : nullptr;
    Step();
  }
  // The setting is static and the test switches it on, so it is put back here even when an
  // assertion ends the test early.
  ~MAR_DebugPanelTest() override { common::PhotonManager::SetDebugIsNoMatchingFilter(false); }
  std::vector<std::string> Names(const std::string& tag) const {
    std::vector<std::string> names;
    // Keeps the menu's own order, so comparisons check order as well as content.
    for (DebugItemBase* item : menu->Items())
      if (item && item->Tag() == tag) names.push_back(item->Name());
    return names;
  }
};

TEST_F(MAR_DebugPanelTest, LeavingDropsOnlyMartialsItems) {
  ASSERT_NE(menu, nullptr);
  menu->AddButton(
      "Stay for the run", [] {}, "");
  menu->AddButton(
      "Another game", [] {}, "martial_dev");
  MAR_DebugPanel::AddDebugItems();
  EXPECT_EQ(
      Names(MAR_DebugPanel::Tag),
      (std::vector<std::string>{"API Preparation", "API Play", "API Result Win", "API Result Lose",
                                "API Result Draw", "Realtime client state", "matching notimeout",
                                "matching no filter", "MatchMakingExitDialog"}));
  auto* filter = dynamic_cast<DebugItemToggle*>(menu->GetItemByName("matching no filter"));
  ASSERT_NE(filter, nullptr);
  // Goes through the UI toggle and not the setting, which shows that the item's callback is
  // connected.
  filter->Toggle()->SetIsOn(true);
  EXPECT_TRUE(common::PhotonManager::DebugIsNoMatchingFilter());

  MAR_DebugPanel::RemoveDebugItems();
  // Removal is checked after a frame has passed.
  Step();
  EXPECT_TRUE(Names(MAR_DebugPanel::Tag).empty());
  EXPECT_EQ(Names(""), std::vector<std::string>{"Stay for the run"});
  EXPECT_EQ(Names("martial_dev"), std::vector<std::string>{"Another game"});
}

}  // namespace
}  // namespace martial
