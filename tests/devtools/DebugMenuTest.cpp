/*
 * Tests the in-game debug menu on a hosted world: adding, finding and removing its items, opening
 * and hiding its panel, and the automatic tapping it can start. Each test builds its own
 * MenuWorld, which registers the templates, creates the menu from one of them and steps the world
 * once before the test uses it. Items are then worked through their button or toggle components,
 * and effects are read from the menu, from captured values or from the requests that reached the
 * host. The last tests check the layout and a rendered picture.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "devtools/tools/DebugMenuTemplates.h"
#include "engine/GameObject.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "frame/scenes/Template.h"
#include "frame/debug/DebugItemButton.h"
#include "frame/debug/DebugItemToggle.h"
#include "frame/debug/DebugMenu.h"
#include "support/HostedWorld.h"

namespace {

// Counts its starts instead of tapping, so a test can see that the menu started it exactly once.
class CountingTapper : public DebugTapperBase {
 public:
  int started = 0;
  void ManualStart() override { ++started; }
};

struct MenuWorld : HostedWorld {
  DebugMenu* menu = nullptr;
  // Without an argument the plain template is used. With one, the function adds a tapper to the
  // new object, and the menu built from it offers the tapping toggle.
  explicit MenuWorld(CountingTapper* (*withTapper)(engine::GameObject*) = nullptr) {
    devtools::RegisterDebugMenuTemplates();
    std::string name(devtools::kDebugWithoutTapperTemplate);
    if (withTapper) {
      // The template with a tapper set before the menu wakes, as a template would carry it.
      TemplateRegistry::Register("Test/DebugWithTapper", [withTapper](engine::GameObject* parent) {
        // The plain template is built first and then given its tapper inside the factory. Setting
        // it after Instantiate would be too late for a menu that looks for its tapper on waking.
        auto* go = (*TemplateRegistry::Find(devtools::kDebugWithoutTapperTemplate))(parent);
        go->GetComponent<DebugMenu>()->_debugTapper = withTapper(go);
        return go;
      });
      name = "Test/DebugWithTapper";
    }
    Template menuTemplate(name, name);
    engine::GameObject* go = menuTemplate.Instantiate();
    // The menu stays null if the template could not be created; the first test asserts on this
    // before using it.
    menu = go ? go->GetComponent<DebugMenu>() : nullptr;
    Step();
  }
};

// Fires the button's listeners directly, without any pointer input, so it works while the panel is
// closed. The item must have a Button component.
void Click(DebugItemBase* item) {
  item->gameObject()->GetComponent<engine::ui::Button>()->onClick.Invoke();
}

TEST(DebugMenu, IdsGrowAcrossTheRunAndAreNotReusedAfterRemoval) {
  MenuWorld w;
  ASSERT_NE(w.menu, nullptr);
  EXPECT_EQ(w.menu->AddButton(
                "a", [] {}, ""),
            1);
  int second = w.menu->AddToggle(
      "b", [](bool) {}, "");
  EXPECT_EQ(second, 2);
  EXPECT_EQ(w.menu->AddButton(
                "c", [] {}, ""),
            3);
  // Id 2 becomes free here, yet the next item gets 4. A caller that kept an old id can therefore
  // not remove a newer item by mistake.
  w.menu->RemoveItem(second);
  w.menu->RemoveItem(99);  // not listed: nothing happens
  EXPECT_EQ(w.menu->AddButton(
                "d", [] {}, ""),
            4);
  std::vector<std::string> names;
  for (auto* item : w.menu->Items()) names.push_back(item->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"a", "c", "d"}));
}

TEST(DebugMenu, RemovingByTagMatchesTheTagExactly) {
  MenuWorld w;
  w.menu->AddButton(
      "quiz item", [] {}, "quiz");
  w.menu->AddButton(
      "Quiz item", [] {}, "Quiz");
  w.menu->AddButton(
      "run item", [] {}, "");
  w.menu->AddToggle(
      "quiz toggle", [](bool) {}, "quiz");
  // Both kinds of item with this tag go, the button and the toggle. "Quiz" stays because case
  // counts, and the item with the empty tag stays as well.
  w.menu->RemoveItemsByTag("quiz");
  w.Step();
  std::vector<std::string> left;
  for (auto* item : w.menu->Items()) left.push_back(item->Name() + "/" + item->Tag());
  EXPECT_EQ(left, (std::vector<std::string>{"Quiz item/Quiz", "run item/"}));
  EXPECT_EQ(w.menu->GetItemByName("quiz toggle"), nullptr);
  w.menu->RemoveItemsByTag("nothing");
  EXPECT_EQ(w.menu->Items().size(), 2u);
}

TEST(DebugMenu, FindsTheOldestItemOfALabelAndRunsItsListeners) {
  MenuWorld w;
  int first = 0, second = 0;
  int uid = w.menu->AddButton(
      "same", [&] { ++first; }, "");
  w.menu->AddButton(
      "same", [&] { ++second; }, "");
  DebugItemBase* found = w.menu->GetItemByName("same");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->Uid(), uid);
  EXPECT_EQ(w.menu->GetItemByName("sam"), nullptr);
  // Listeners accumulate on one item.
  static_cast<DebugItemButton*>(found)->SetOnClickListener([&] { first += 10; });
  Click(found);
  EXPECT_EQ(first, 11);
  EXPECT_EQ(second, 0);
}

TEST(DebugMenu, AToggleReportsEachNewStateAndIsReadThroughItsItem) {
  MenuWorld w;
  std::vector<bool> states;
  w.menu->AddToggle(
      "switch", [&](bool on) { states.push_back(on); }, "speed");
  auto* item = dynamic_cast<DebugItemToggle*>(w.menu->GetItemByName("switch"));
  ASSERT_NE(item, nullptr);
  ASSERT_NE(item->Toggle(), nullptr);
  EXPECT_FALSE(item->Toggle()->isOn());  // the template's state
  item->Toggle()->SetIsOn(true);
  item->Toggle()->SetIsOn(false);
  // The callback gets the new state on every change, one call each for on and off, and none for
  // the state the toggle started with.
  EXPECT_EQ(states, (std::vector<bool>{true, false}));
}

TEST(DebugMenu, OpensAndClosesItsPanelAndHideKeepsTheItems) {
  MenuWorld w;
  w.menu->AddButton(
      "x", [] {}, "");
  EXPECT_FALSE(w.menu->IsOpen());  // hidden when created
  w.menu->OnClickOpenMenu();
  EXPECT_TRUE(w.menu->IsOpen());
  w.menu->OnClickOpenMenu();
  EXPECT_FALSE(w.menu->IsOpen());
  w.menu->Hide();
  auto* canvas = w.menu->gameObject()->GetComponentInChildren<engine::ui::Canvas>(true);
  ASSERT_NE(canvas, nullptr);
  // Hiding switches off the whole canvas, which is more than closing the panel, but the items
  // remain listed and can still be found by name.
  EXPECT_FALSE(canvas->Enabled());
  EXPECT_NE(w.menu->GetItemByName("x"), nullptr);
  EXPECT_EQ(DebugMenu::Instance(), w.menu);
}

TEST(DebugMenu, ASecondMenuRemovesItsOwnComponent) {
  MenuWorld w;
  Template menuTemplate(std::string(devtools::kDebugTemplate),
                        std::string(devtools::kDebugTemplate));
  engine::GameObject* second = menuTemplate.Instantiate();
  w.Step();
  EXPECT_EQ(DebugMenu::Instance(), w.menu);
  // Only the component of the second menu is removed; its object still exists and can be asked for
  // it. The first menu stays the shared instance.
  EXPECT_EQ(second->GetComponent<DebugMenu>(), nullptr);
  EXPECT_TRUE(w.LoggedContaining("Destroy"));
}

CountingTapper* AddTapper(engine::GameObject* go) { return go->AddComponent<CountingTapper>(); }

TEST(DebugMenu, TheTapperToggleHidesTheMenuStartsTappingAndSilencesTheContentList) {
  MenuWorld w(AddTapper);
  auto* tapper = w.menu->gameObject()->GetComponent<CountingTapper>();
  auto* item = dynamic_cast<DebugItemToggle*>(w.menu->GetItemByName(DebugMenu::kAutoTapLabel));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Tag(), "");

  w.wrapper->ShowNextContentList();
  // The first call, made before tapping starts, must reach the host; it shows that the request
  // normally goes out. The count taken here includes it, so an unchanged count at the end means
  // that the later call was held back.
  size_t before = w.host->Requests().size();
  EXPECT_EQ(w.host->Last("showNextContentList") != nullptr, true);

  item->Toggle()->SetIsOn(true);
  EXPECT_EQ(tapper->started, 1);
  EXPECT_TRUE(w.menu->IsAutoTapping());
  EXPECT_FALSE(w.menu->gameObject()->GetComponentInChildren<engine::ui::Canvas>(true)->Enabled());
  // Tapping cannot be stopped from this toggle: once it has started, switching the toggle off
  // leaves it running.
  item->Toggle()->SetIsOn(false);  // turning it off does nothing
  EXPECT_TRUE(w.menu->IsAutoTapping());
  w.wrapper->ShowNextContentList();
  w.Step();
  EXPECT_EQ(w.host->Requests().size(), before);
}

TEST(DebugMenu, WithoutATapperThereIsNoTapperToggle) {
  MenuWorld w;
  EXPECT_EQ(w.menu->GetItemByName(DebugMenu::kAutoTapLabel), nullptr);
  // The tapping toggle is the only item a menu adds by itself, so without a tapper the list starts
  // out empty.
  EXPECT_TRUE(w.menu->Items().empty());
}

// The frame-rate and version labels are one line each, side by side on their plate, whatever the
// figure (a four-digit rate used to wrap under the plate).
TEST(DebugMenu, TheRateAndVersionLabelsFitTheirPlateOnOneLine) {
  MenuWorld w;
  engine::GameObject* root = w.menu->gameObject();
  engine::GameObject* fps = nullptr;
  engine::GameObject* version = nullptr;
  engine::GameObject* plate = nullptr;
  // The labels may sit under different children of the menu, so each child is searched and the
  // first match for a name is kept.
  for (engine::GameObject* canvas : root->Children()) {
    if (!fps) fps = canvas->Find("FpsText");
    if (!version) version = canvas->Find("VersionText");
    if (!plate) plate = canvas->Find("LabelPlate");
  }
  ASSERT_TRUE(fps && version && plate);
  auto* fpsText = fps->GetComponentInChildren<engine::ui::Text>();
  ASSERT_NE(fpsText, nullptr);
  EXPECT_FALSE(fpsText->enableWordWrapping());
  // Takes the left and right edges from two opposite corners in world space.
  auto span = [](engine::GameObject* go) {
    engine::Vec3 c[4];
    engine::ui::RectTransform::Of(go)->GetWorldCorners(c);
    return std::pair{c[0].x, c[2].x};
  };
  const auto [fpsLeft, fpsRight] = span(fps);
  const auto [versionLeft, versionRight] = span(version);
  const auto [plateLeft, plateRight] = span(plate);
  // Preferred text widths are in the label's own units while the edges are in world units, so they
  // need converting. A label 100 units wide that spans 50 in the world gives 0.5, and a text 80
  // wide then takes up 40.
  const float scale = (fpsRight - fpsLeft) / engine::ui::RectTransform::Of(fps)->rect().width;
  EXPECT_LE(fpsLeft + fpsText->GetPreferredWidth("FPS:29.97") * scale, versionLeft);
  EXPECT_LE(fpsRight, versionLeft);
  EXPECT_GE(fpsLeft, plateLeft);
  EXPECT_LE(versionRight, plateRight + 1);
  auto* versionText = version->GetComponentInChildren<engine::ui::Text>();
  ASSERT_NE(versionText, nullptr);
  EXPECT_LE(versionLeft + versionText->GetPreferredWidth("ver 1.0.0") * scale, plateRight);
}

TEST(DebugMenu, DrawsItsOpenPanelHeadless) {
  MenuWorld w;
  for (const char* label : {"デバッグOFF", "EntrySceneに戻る", "部屋を抜ける", "マスター削除"})
    w.menu->AddButton(
        label, [] {}, "");
  w.menu->AddToggle(
      "speed: show hands", [](bool) {}, "speed");
  w.menu->OnClickOpenMenu();
  w.Step(2);
  engine::render::HeadlessRenderer renderer(540, 960);
  ASSERT_TRUE(renderer.Ok());
  auto picture = renderer.Render(w.world);
  ASSERT_NE(picture, nullptr);
  // The picture is saved only when the variable names an output directory; the pixel checks below
  // run either way.
  if (const char* out = std::getenv("KESTRONA_TEST_OUTPUT"))
    renderer.SaveScreenshot(std::string(out) + "/debug_menu_open.png");
  // The panel darkens the middle of the screen; the first item's row is lighter than it.
  auto panel = picture->GetPixel(270, 900);
  EXPECT_LT(panel.r, 0.2f);
  EXPECT_GT(panel.a, 0.9f);
}

}  // namespace
