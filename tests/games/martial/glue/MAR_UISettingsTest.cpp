// The settings panel and the debug master's tool: the overrides it reads, which fields are
// editable, the volumes, the controller's opening and closing, and how it looks.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/GameObject.h"
#include "engine/audio/AudioDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "games/martial/core/MAR_TableData.h"
#include "games/martial/flow/Constants.h"
#include "games/martial/flow/MAR_UIDebugTool.h"
#include "games/martial/flow/MAR_UISettings.h"
#include "games/martial/screens/MAR_ScreenWorld.h"
#include "games/martial/screens/MAR_UIButton.h"
#include "games/martial/sound/MAR_SoundManager.h"
#include "support/TapSweep.h"

namespace martial {
namespace {

// Takes the panel from the screen's UI and the tool from the panel. Either pointer may stay null,
// so the tests assert the ones they rely on before using them.
struct MAR_UISettingsTest : testing::MAR_ScreenWorld {
  MAR_UISettings* settings = nullptr;
  MAR_UIDebugTool* tool = nullptr;

  MAR_UISettingsTest() {
    settings = ui->uiSettings.Get();
    tool = settings ? settings->uiDebugTool.Get() : nullptr;
  }
  // The points needed to win are static and outlive the test, so the default is put back for
  // whichever test runs next.
  ~MAR_UISettingsTest() override {
    Constants::SetVersusModePointsNeededToWin(Constants::DefaultVersusPointsNeededToWin);
  }
  // Switches a row and writes its text in one go. With a null field only the toggle changes and
  // the old text stays, which lets a test show that the text of a row switched off is ignored.
  void Set(engine::ui::Toggle* toggle, engine::ui::InputField* field, bool on, const char* text) {
    toggle->SetIsOn(on);
    if (field) field->SetText(text);
  }
  // The horizontal position of the sliding part, to be compared with ShownX and HiddenX.
  float MainX() const {
    return engine::ui::RectTransform::Of(settings->main.Get())->anchoredPosition().x;
  }
};

// The four values are rule id, type, seconds and points. A row that is off or unreadable gives -1,
// except for the points, which fall back to the value in force.
TEST_F(MAR_UISettingsTest, TheToolReadsEachToggledFieldWithItsBounds) {
  ASSERT_TRUE(settings && tool);
  const int points = Constants::VERSUS_POINTS_NEEDED_TO_WIN();
  EXPECT_EQ(tool->GetDebugSettings(), (std::array<int, 4>{-1, -1, -1, points}))
      << "every toggle starts off";
  // Numbers out of range are pulled to the nearest bound: rule ids start at 2, seconds run from 3
  // to 180 and points start at 1, so "0", "999", "0" would read 2, 180 and 1. Spaces around a
  // number and a plus sign are accepted. Text that is not a whole number, is empty or is too large
  // for an int counts as no value instead of being clamped.
  struct Case {
    const char* rule;
    const char* sec;
    const char* pts;
    std::array<int, 4> values;  // the type stays off
  } cases[] = {
      {"0", "1", "0", {2, -1, 3, 1}},
      {"1", "999", "1", {2, -1, 180, 1}},
      {"2", "3", "2", {2, -1, 3, 2}},
      {" 7 ", "180", "5", {7, -1, 180, 5}},
      {"1001", "-4", "+4", {1001, -1, 3, 4}},
      {"x", "", "two", {-1, -1, -1, points}},
      {"3.5", "99999999999", "", {-1, -1, -1, points}},
  };
  for (const Case& c : cases) {
    Set(tool->ruleIdToggle.Get(), tool->ruleIdField.Get(), true, c.rule);
    Set(tool->secToggle.Get(), tool->secField.Get(), true, c.sec);
    Set(tool->matchWinToggle.Get(), tool->matchWinField.Get(), true, c.pts);
    EXPECT_EQ(tool->GetDebugSettings(), c.values) << c.rule << " / " << c.sec << " / " << c.pts;
  }
  // Off again: the field's text no longer counts, the points keep the current value.
  Set(tool->ruleIdToggle.Get(), nullptr, false, "");
  Set(tool->secToggle.Get(), nullptr, false, "");
  Set(tool->matchWinToggle.Get(), tool->matchWinField.Get(), false, "9");
  // Changed after the tool was built, so the 4 below shows that the current value is looked up on
  // each read.
  Constants::SetVersusModePointsNeededToWin(4);
  EXPECT_EQ(tool->GetDebugSettings(), (std::array<int, 4>{-1, -1, -1, 4}));

  tool->typeToggle->SetIsOn(true);
  for (int index : {0, 1, 2}) {
    tool->SetTypeDropdownValue(index);
    EXPECT_EQ(tool->GetDebugSettings()[1], index + MAR_UIDebugTool::TypeDropdownOffset);
  }
  // The loop above left the last of the three options selected, so one click has to wrap around.
  tool->typeDropdown->onClick.Invoke();
  EXPECT_EQ(tool->TypeDropdownValue(), 0) << "the drop-down wraps to its first option";
  // The panel hands on the tool's values unchanged.
  EXPECT_EQ(settings->GetDebugToolSettings(), tool->GetDebugSettings());
}

// A field is editable only when the tool is enabled and its own toggle is on. The toggles are set
// before enabling here, so enabling has to look at their state; the rule row was never switched on
// and stays shut.
TEST_F(MAR_UISettingsTest, OnlyTheFieldsOfToggledRowsAreEditableWhileTheToolIsEnabled) {
  ASSERT_TRUE(tool);
  tool->matchWinToggle->SetIsOn(true);
  tool->secToggle->SetIsOn(false);
  settings->SetDebugToolInteractable(true);
  EXPECT_TRUE(tool->matchWinField->interactable());
  EXPECT_FALSE(tool->secField->interactable());
  EXPECT_FALSE(tool->ruleIdField->interactable());
  EXPECT_TRUE(tool->secToggle->interactable());
  tool->secToggle->SetIsOn(true);
  EXPECT_TRUE(tool->secField->interactable()) << "a toggle opens its own field";

  // Disabling outranks the toggles: the points and seconds rows are still on, yet their fields
  // must close too, along with the toggles themselves.
  settings->SetDebugToolInteractable(false);
  for (engine::ui::Selectable* s : std::initializer_list<engine::ui::Selectable*>{
           tool->ruleIdToggle.Get(), tool->typeToggle.Get(), tool->secToggle.Get(),
           tool->matchWinToggle.Get(), tool->ruleIdField.Get(), tool->typeDropdown.Get(),
           tool->secField.Get(), tool->matchWinField.Get()})
    EXPECT_FALSE(s->interactable());
}

TEST_F(MAR_UISettingsTest, ResetShowsThePlaysRuleAndThePointsFieldStartsAtTheCurrentValue) {
  ASSERT_TRUE(tool);
  // The field is filled when the tool is built, from the points in force at that moment. It would
  // differ if an earlier test had left another value behind, which the fixture's destructor
  // prevents.
  EXPECT_EQ(tool->matchWinField->text(), "3");
  MAR_RuleData rule;
  rule.id = 5;
  rule.type = 4;
  rule.sec = 45;
  // Copies the rule into the rows. Type 4 selects option 2, the third one, because the options
  // start at an offset from the type numbers.
  settings->ResetDebugTool(rule);
  EXPECT_EQ(tool->ruleIdField->text(), "5");
  EXPECT_EQ(tool->TypeDropdownValue(), 2);
  EXPECT_EQ(tool->secField->text(), "45");
  // Starting from option 2 makes this meaningful: a type without an option must move the selection
  // back to the first one rather than leave it.
  rule.type = 1;  // the tutorial has no option
  settings->ResetDebugTool(rule);
  EXPECT_EQ(tool->TypeDropdownValue(), 0);
}

// Follows the panel through opening and closing in simulated time. Input is shut while the panel
// moves and opened again when it arrives, so each check depends on how many seconds were stepped
// before it.
TEST_F(MAR_UISettingsTest, TheSettingsButtonOpensThePanelWithTheToolAndTheGateClosesIt) {
  ASSERT_TRUE(settings);
  ui->SetMasterInteractable(true);
  StepSeconds(0.3);
  ui->settingsButton->button->onClick.Invoke();
  StepSeconds(0.3);  // the button's pop, then the panel
  EXPECT_TRUE(settings->gameObject()->ActiveSelf());
  EXPECT_FALSE(ui->Interactable()) << "closed while the panel slides";
  // By now the slide has ended, so the position can be compared exactly and input is open again.
  StepSeconds(0.5);
  EXPECT_TRUE(ui->Interactable());
  EXPECT_FLOAT_EQ(MainX(), MAR_UISettings::ShownX);
  EXPECT_TRUE(tool->gameObject()->ActiveSelf()) << "offline runs are debug runs, on the master";

  settings->closeButton->button->onClick.Invoke();
  StepSeconds(0.6);
  EXPECT_FALSE(settings->gameObject()->ActiveSelf());
  EXPECT_FALSE(tool->gameObject()->ActiveSelf());
  EXPECT_FLOAT_EQ(MainX(), MAR_UISettings::HiddenX);
  EXPECT_TRUE(ui->Interactable());

  // Opens the panel directly, without the button and its pop, so half a second is enough.
  ui->ShowSettings();
  StepSeconds(0.5);
  ui->SetMasterInteractable(false);
  StepSeconds(0.5);
  EXPECT_FALSE(settings->gameObject()->ActiveSelf()) << "closing the gate closes the panel";
  // With the panel closed, closing the gate leaves the input flag alone.
  ui->SetInteractable(false);
  // The flag was switched off just before. Closing an open panel ends with input on, as seen after
  // the close button, so a flag that is still off shows that no such closing ran.
  ui->SetMasterInteractable(false);
  StepSeconds(0.5);
  EXPECT_FALSE(ui->Interactable());
}

TEST_F(MAR_UISettingsTest, TheEffectsSliderSetsItsStepAndPlaysTheClickAtIt) {
  // The audio device is shared by the whole process, so silence is forced for this test and lifted
  // again on its last line.
  engine::audio::AudioDevice::Instance().ForceSilent(true);
  auto* sound = engine::GameObject::Create("MAR_SoundManager")->AddComponent<MAR_SoundManager>();
  Step();
  // 2.4 lies between two steps and must be taken as step 2, both for the mixer's volume and for
  // the click that is played as a sample.
  settings->seSlider->SetValue(2.4f);
  float db = 1;
  sound->mixer->GetFloat("SEVolume", db);
  EXPECT_FLOAT_EQ(db, MAR_SoundManager::StepToDb(2));
  EXPECT_GT(sound->GetPlayingSEVolumeScale("Se_Click"), 0);
  settings->bgmSlider->SetValue(0);
  sound->mixer->GetFloat("BGMVolume", db);
  EXPECT_FLOAT_EQ(db, MAR_SoundManager::StepToDb(0));
  engine::audio::AudioDevice::Instance().ForceSilent(false);
}

TEST_F(MAR_UISettingsTest, ThePanelAndItsToolAreDrawnBesideEachOther) {
  Language(SystemLanguage::Japanese);
  // The panel was built before the language changed, so its labels have to be filled again.
  settings->ResetLocalize();
  EXPECT_EQ(settings->seLabel->text(), "効果音");
  ui->SetMasterInteractable(true);
  ui->ShowSettings();
  StepSeconds(0.6);
  auto picture = Shot("martial_settings_debug_tool.png");
  // Checked before the skip below, so the buttons are tested for reachability even where no
  // picture can be drawn.
  testsupport::ExpectEveryTapLands(
      world, "settings",
      {"CloseButton", "RowType/Toggle", "RowSeconds/Toggle", "RowPoints/Toggle"});
  if (!picture) GTEST_SKIP() << "no headless renderer";
  // Allows 0.06 per channel, about 15 of 255 levels, so small differences in drawing do not fail
  // the test.
  auto near = [](engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) < 0.06f && std::abs(a.g - b.g) < 0.06f &&
           std::abs(a.b - b.b) < 0.06f;
  };
  // The panel on the right, the tool to its left, the dimmed screen around both.
  EXPECT_TRUE(near(picture->GetPixel(1040, 770), {0.16f, 0.18f, 0.30f, 1})) << "panel";
  EXPECT_TRUE(near(picture->GetPixel(140, 770), {0.10f, 0.11f, 0.18f, 1})) << "tool";
  // A point outside both panels. The three channels must add up to less than 1, an average below a
  // third, whatever the background shows there.
  engine::Color around = picture->GetPixel(600, 300);
  EXPECT_LT(around.r + around.g + around.b, 1.0f) << "dimmed";
}

}  // namespace
}  // namespace martial
