// The shared pointer-level check of a screen's controls, against real finger taps.
#include "DialogFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "support/TapSweep.h"
#include "ui/dialog/AlertDialog.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace kit = common::kit;
using testsupport::ExpectEveryTapLands;
using testsupport::SweepTaps;
using testsupport::TapPoint;

namespace {

struct TapScreen : DialogWorld {
  engine::GameObject* canvas = nullptr;
  engine::ui::Button* button = nullptr;
  // Runs on across rebuilds and is not reset, so a tap is judged by the change in the count, not
  // by its value.
  int clicks = 0;
  engine::Connection clickConnection;

  void SetUp() override {
    DialogWorld::SetUp();
    Build();
  }

  // A fresh screen with one button over a backdrop; the previous one goes away.
  void Build() {
    // The old canvas is switched off, not destroyed, so its button takes no part in the next case.
    if (canvas) canvas->SetActive(false);
    canvas = kit::MakeCanvas(nullptr, "Screen", 0);
    kit::Panel(kit::Fill("Backdrop", canvas), common::Theme::Current().surface, true);
    button =
        kit::MakeButton(canvas, "Go", "Go", common::Theme::Current().accent, {0, 0}, {400, 120});
    clickConnection = button->onClick.Connect([this] { ++clicks; });
    Step();
  }

  // A finger on the button's visible centre, through the input phase.
  bool RealTapClicks() {
    // With no point to tap, the result counts as a tap that did not click.
    const auto point = TapPoint(world, button->gameObject());
    if (!point) return false;
    const int before = clicks;
    testsupport::FingerTap(world, *point, [this] { Step(); });
    return clicks > before;
  }
};

TEST_F(TapScreen, TheSweepJudgesAControlAsARealFingerFindsIt) {
  struct Case {
    const char* name;
    std::function<void(TapScreen&)> spoil;
    bool lands;  // the tap reaches the button
    // Whether the sweep should list the button as checked. Controls that are plainly not usable at
    // the moment are left out and are no fault.
    bool counted;
  };
  const Case cases[] = {
      {"a plain button", [](TapScreen&) {}, true, true},
      {"a picture that takes no touch",
       [](TapScreen& t) { t.button->GetComponent<engine::ui::Image>()->raycastTarget = false; },
       false, true},
      {"a panel drawn over it",
       [](TapScreen& t) {
         // The plate spans x from -100 to 100 over a button that spans -200 to 200. It takes the
         // tap at the centre while both ends of the button stay visible, so the button is counted
         // and fails.
         kit::Picture(kit::Node(t.canvas, "Plate", {0, 0}, {200, 200}), {0, 0, 0, 0.5f});
       },
       false, true},
      {"a hit box smaller than its face",
       [](TapScreen& t) {
         auto* face = t.button->GetComponent<engine::ui::Image>();
         face->raycastTarget = false;
         // Centred at x = 150 and 90 wide, the hit box covers 105 to 195, so a tap on the middle
         // of the face misses it.
         auto* hit = kit::Node(t.button->gameObject(), "Hit", {150, 0}, {90, 90});
         kit::Panel(hit, {0, 0, 0, 0}, true);
       },
       false, true},
      {"a label over it that takes no touch",
       [](TapScreen& t) {
         kit::LabelAt(t.canvas, "Caption", "over", 40, {0, 0, 0, 1}, {0, 0}, {400, 120});
       },
       true, true},
      {"a visible shield over the whole of it while it waits",
       [](TapScreen& t) {
         // At 420 by 140 it covers the whole 400 by 120 button and can be seen, so the sweep takes
         // it as deliberate. The next case has the same size with zero alpha: nothing visible
         // explains the block, so that one is a fault.
         kit::Picture(kit::Node(t.canvas, "Shield", {0, 0}, {420, 140}), {0, 0, 0, 0.25f});
       },
       false, false},
      {"an invisible box over the whole of it",
       [](TapScreen& t) {
         kit::Picture(kit::Node(t.canvas, "Box", {0, 0}, {420, 140}), {0, 0, 0, 0});
       },
       false, true},
      {"a disabled button", [](TapScreen& t) { t.button->SetInteractable(false); }, false, false},
      {"a faded-out group",
       [](TapScreen& t) {
         // Alpha alone does not stop touches, but a control nobody can see is not counted.
         t.button->gameObject()->AddComponent<engine::ui::CanvasGroup>()->alpha = 0;
       },
       true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build();
    c.spoil(*this);
    Step();
    const auto sweep = SweepTaps(world);
    EXPECT_EQ(sweep.Checked("Go"), c.counted) << sweep.Describe();
    // Faults are expected only for a counted button that the tap misses: the plate case gives one,
    // the disabled button none.
    EXPECT_EQ(sweep.faults.empty(), c.lands || !c.counted) << sweep.Describe();
    if (c.counted) {
      // A real finger must agree with the sweep's verdict; cases that are not counted skip this.
      EXPECT_EQ(RealTapClicks(), c.lands);
    }
  }
}

TEST_F(TapScreen, AControlUnderAnOpenDialogIsCoveredOnPurposeAndTheDialogsOwnButtonIsChecked) {
  // Confirms that the button can be tapped first, so the later result is due to the dialog alone.
  ExpectEveryTapLands(world, "plain", {"Go"});
  dialogs->OpenOwnerWithdrawalDialog([] {});
  Run(1.5);
  const auto sweep = SweepTaps(world);
  EXPECT_TRUE(sweep.faults.empty()) << sweep.Describe();
  // The button moves out of the checked list without becoming a fault, while the checked list
  // still has an entry, from the dialog on top.
  EXPECT_FALSE(sweep.Checked("Go")) << sweep.Describe();
  EXPECT_FALSE(sweep.covered.empty()) << sweep.Describe();
  EXPECT_FALSE(sweep.checked.empty()) << sweep.Describe();
  EXPECT_FALSE(RealTapClicks());
}

}  // namespace
