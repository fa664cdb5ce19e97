/*
 * Exercises the smaller widgets through their public calls and reads the effect from the objects
 * they control. The indicator depends on world timers, so its tests step game time; the number
 * picker records each reported value in a vector, which shows order and repeats alike. The slider
 * and the picker are built from the shared templates, whose child names the tests look up. The
 * parameter table is plain data parsed from JSON and needs no world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Timers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/ui/widgets/WidgetTestWorld.h"
#include "ui/widgets/GameObjectGroup.h"
#include "ui/widgets/GridLayoutGroupParamTable.h"
#include "ui/widgets/MonoBehaviourEventTrigger.h"
#include "ui/widgets/UIIndicator.h"
#include "ui/widgets/UINumberOfSelectController.h"
#include "ui/widgets/UITimerSlider.h"
#include "ui/widgets/WidgetTemplates.h"

namespace {

using engine::GameObject;

struct UIIndicatorTest : WidgetTestWorld {
  common::UIIndicator* indicator = nullptr;
  engine::ui::Image* mark = nullptr;

  // The flag for playing on awake is set after the component is added, so the whole set-up happens
  // inside one build scope, which ends when Make returns.
  void Make(bool playOnAwake) {
    engine::World::BuildScope build(world);
    GameObject* root = GameObject::Create("Indicator", canvas);
    GameObject* turning = GameObject::Create("Mark", root);
    mark = turning->AddComponent<engine::ui::Image>();
    indicator = root->AddComponent<common::UIIndicator>();
    indicator->SetIndicatorRT(engine::ui::RectTransform::Ensure(turning));
    indicator->SetIndicator(mark);
    indicator->SetDelay(0.5f);
    indicator->SetInterval(0.1f);
    indicator->SetPlayOnAwake(playOnAwake);
  }
  float Angle() const { return mark->gameObject()->transform().LocalEulerAngles().z; }
};

TEST_F(UIIndicatorTest, ShowsAfterItsDelayAndTurnsThirtyDegreesPerTick) {
  Make(true);
  EXPECT_FALSE(mark->Enabled());
  StepSeconds(0.4);
  EXPECT_FALSE(mark->Enabled());
  EXPECT_FLOAT_EQ(Angle(), 0);
  // Completes the 0.5 s delay. The first turn comes together with the mark's appearance: 30
  // degrees clockwise from 0 reads as 330.
  StepSeconds(0.1);
  EXPECT_TRUE(mark->Enabled());
  EXPECT_FLOAT_EQ(Angle(), 330);
  StepSeconds(1.1);  // eleven more ticks: a full turn
  // Twelve ticks of 30 degrees make 360, and fmod lets a reading of 360 count as 0.
  EXPECT_NEAR(std::fmod(Angle(), 360.0f), 0, 1e-3);
  indicator->Stop();
  EXPECT_FALSE(mark->Enabled());
  // Stop hides the mark but is not expected to put it back upright, so the angle is compared with
  // what it was, over ten more intervals.
  float stopped = Angle();
  StepSeconds(1);
  EXPECT_FLOAT_EQ(Angle(), stopped);
  EXPECT_FALSE(indicator->IsPlaying());
}

TEST_F(UIIndicatorTest, PlayingTwiceLeavesOneTimer) {
  Make(false);
  Step();
  // Measured rather than assumed to be zero, so other timers in the world do not matter.
  size_t before = world.Timers().Count();
  indicator->Play();
  indicator->Play();
  EXPECT_EQ(world.Timers().Count(), before + 1);
  StepSeconds(0.5);
  // Two running timers would have turned the mark twice, to 300.
  EXPECT_FLOAT_EQ(Angle(), 330);  // one tick, not two
  engine::Destroy(indicator->gameObject());
  // The destroyed object is given one frame to go, and its timer must go with it.
  Step();
  EXPECT_EQ(world.Timers().Count(), before);
}

using UITimerSliderTest = WidgetTestWorld;

TEST_F(UITimerSliderTest, ReadsTheSliderAndSwitchesBetweenTheTwoBackgrounds) {
  GameObject* root = common::WidgetTemplates::BuildUITimerSlider(canvas);
  auto* timer = root->GetComponent<common::ui::UITimerSlider>();
  ASSERT_NE(timer, nullptr);
  // The maximum goes up first, so that 42 lies inside the slider's range when it is set.
  timer->Slider()->SetMaxValue(60);
  timer->SetValue(42);
  EXPECT_FLOAT_EQ(timer->MaxValue(), 60);
  EXPECT_FLOAT_EQ(timer->Value(), 42);
  auto* base = root->FindDeep("ProgressBgBase")->GetComponent<engine::ui::Image>();
  auto* alert = root->FindDeep("ProgressBgAlert")->GetComponent<engine::ui::Image>();
  EXPECT_TRUE(base->Enabled());
  EXPECT_FALSE(alert->Enabled());
  // The two backgrounds are exclusive: each call turns one image on and the other off.
  timer->ShowAlert();
  EXPECT_FALSE(base->Enabled());
  EXPECT_TRUE(alert->Enabled());
  timer->HideAlert();
  EXPECT_TRUE(base->Enabled());
  EXPECT_FALSE(alert->Enabled());
  // Without a slider the bar reads as empty rather than failing.
  auto* bare = GameObject::Create("Bare", canvas)->AddComponent<common::ui::UITimerSlider>();
  EXPECT_FLOAT_EQ(bare->MaxValue(), 0);
  // With nowhere to keep it the value is dropped, so Value still reads 0.
  bare->SetValue(3);
  EXPECT_FLOAT_EQ(bare->Value(), 0);
}

struct NumberPickerTest : WidgetTestWorld {
  UINumberOfSelectController* picker = nullptr;
  UINumberOfSelectButton *minus = nullptr, *plus = nullptr;
  std::vector<int> reported;

  NumberPickerTest() {
    GameObject* root = common::WidgetTemplates::BuildNumberOfSelect(canvas);
    picker = root->GetComponent<UINumberOfSelectController>();
    minus = root->FindDeep("Minus")->GetComponent<UINumberOfSelectButton>();
    plus = root->FindDeep("Plus")->GetComponent<UINumberOfSelectButton>();
    // Attached before Init, because Init itself reports the default value.
    picker->_onValueChanged = [this](int v) { reported.push_back(v); };
    Step();
  }
  std::string Shown() const {
    return picker->gameObject()->FindDeep("Num")->GetComponent<engine::ui::Text>()->text();
  }
};

// The value 5 is at position 1 of three, so both buttons have somewhere to go. A table of one
// entry has no position 1; the picker falls back to its last entry, 3, and reports the change.
TEST_F(NumberPickerTest, InitReportsTheDefaultAndANarrowerTableMovesToItsLastEntry) {
  picker->Init({3, 5, 7}, 5);
  EXPECT_EQ(reported, std::vector<int>{5});
  EXPECT_EQ(Shown(), "5");
  EXPECT_TRUE(minus->IsEnabledLook());
  EXPECT_TRUE(plus->IsEnabledLook());
  picker->SetDataTable({3});
  EXPECT_EQ(reported, (std::vector<int>{5, 3}));
  EXPECT_EQ(Shown(), "3");
  // The only entry is first and last at once, so both directions are closed.
  EXPECT_FALSE(minus->IsEnabledLook());
  EXPECT_FALSE(plus->IsEnabledLook());
}

TEST_F(NumberPickerTest, PlusAndMinusStopAtTheEndsOfTheTable) {
  picker->Init({1, 2, 4}, 1);
  // Already at the first entry, so the click is ignored and not reported again.
  picker->OnClickMinus();
  EXPECT_EQ(reported, std::vector<int>{1});
  picker->OnClickPlus();
  picker->OnClickPlus();
  // The third click finds the picker at 4, the last entry, and adds nothing to the list.
  picker->OnClickPlus();
  EXPECT_EQ(reported, (std::vector<int>{1, 2, 4}));
  EXPECT_FALSE(plus->IsEnabledLook());
  EXPECT_TRUE(minus->IsEnabledLook());
  // A wider table keeps the position and reports nothing.
  picker->SetDataTable({1, 2, 4, 8});
  EXPECT_EQ(reported.size(), 3u);
  EXPECT_TRUE(plus->IsEnabledLook());
  EXPECT_EQ(Shown(), "4");
}

TEST_F(NumberPickerTest, TheButtonsClicksReachThePicker) {
  picker->Init({10, 20}, 10);
  // Runs the button's own click handler instead of calling the picker, which proves the template
  // wired the two together.
  plus->gameObject()->GetComponent<engine::ui::Button>()->onClick();
  EXPECT_EQ(reported, (std::vector<int>{10, 20}));
  minus->gameObject()->GetComponent<engine::ui::Button>()->onClick();
  EXPECT_EQ(reported, (std::vector<int>{10, 20, 10}));
}

// The fallback is reported and shown like a chosen default; only the log line tells the
// difference.
TEST_F(NumberPickerTest, AMissingDefaultSelectsTheFirstEntryWithAWarning) {
  picker->Init({3, 5, 7}, 6);
  EXPECT_EQ(reported, std::vector<int>{3});
  EXPECT_EQ(Shown(), "3");
  EXPECT_TRUE(
      Logged("UINumberOfSelectController: 6 is not in the table of NumberOfSelect; the first entry "
             "is selected"));
}

TEST_F(NumberPickerTest, AnEmptyTableReportsNothingAndDisablesBothButtons) {
  picker->Init({}, 4);
  EXPECT_TRUE(reported.empty());
  EXPECT_EQ(Shown(), "");
  EXPECT_FALSE(minus->IsEnabledLook());
  EXPECT_FALSE(plus->IsEnabledLook());
  // Callers must test the pointer: an empty table has no selected value.
  EXPECT_EQ(picker->SelectedValue(), nullptr);
  picker->OnClickPlus();
  picker->OnClickMinus();
  EXPECT_TRUE(reported.empty());
  // An empty table is no dead end; a later Init with entries works as usual.
  picker->Init({2, 3}, 3);
  EXPECT_EQ(reported, std::vector<int>{3});
  // Emptying a filled table clears the number but sends no report, so a listener keeps the last
  // value it heard.
  picker->SetDataTable({});
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(reported, std::vector<int>{3});
}

// Position 1, left from the first Init, also holds 6 in the new table, so a report made for the
// kept position would show up as a second 6.
TEST_F(NumberPickerTest, ASecondInitReportsOnlyTheNewDefault) {
  picker->Init({1, 2}, 2);
  picker->Init({5, 6, 7}, 6);
  EXPECT_EQ(reported, (std::vector<int>{2, 6}));
}

using GameObjectGroupTest = WidgetTestWorld;

TEST_F(GameObjectGroupTest, SwitchesTheSameNamedObjectsThatWereActiveWhenItLooked) {
  GameObject* root = GameObject::Create("Root", canvas);
  GameObject* a = GameObject::Create("Star", root);
  // Nested one level deeper, so the search must go beyond direct children.
  GameObject* b = GameObject::Create("Star", GameObject::Create("Row", root));
  GameObject* hidden = GameObject::Create("Star", root);
  GameObject* other = GameObject::Create("Moon", root);
  // Must be inactive before FindObject runs, since that is when the group picks its members.
  hidden->SetActive(false);
  auto* group = root->AddComponent<common::GameObjectGroup>();
  group->SetObjectName("Star");
  group->FindObject();
  EXPECT_EQ(group->Count(), 2u);
  group->SetActive(false);
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_FALSE(b->ActiveSelf());
  EXPECT_TRUE(other->ActiveSelf());
  // Waking the third star later does not enrol it: the count stays at 2.
  hidden->SetActive(true);
  group->SetActive(true);
  EXPECT_TRUE(a->ActiveSelf());
  EXPECT_TRUE(b->ActiveSelf());
  EXPECT_EQ(group->Count(), 2u);  // looked up once
}

// Three rules in one table: the first of two rows with the same id wins, so id 4 has
// constraintCount 2 and not 9; a constraint number without a meaning, here 7, reads as Flexible;
// and an unknown id gives a row of zeros, its scale included.
TEST(GridLayoutGroupParamTable, FindsARowByIdAndGivesZerosForAMissingOne) {
  auto table = common::GridLayoutGroupParamTable::FromJson(R"({"param": [
    {"id": 4, "padding": {"left": 10, "right": 12, "top": 3, "bottom": 4},
     "scale": {"x": 1, "y": 0.5, "z": 1}, "spacing": {"x": 8, "y": 6},
     "constraint": 1, "constraintCount": 2},
    {"id": 4, "constraintCount": 9}, {"id": 6, "constraint": 7}]})");
  ASSERT_TRUE(table.has_value());
  auto p = table->GetParam(4);
  EXPECT_EQ(p.padding, (common::GridLayoutGroupParam::Padding{10, 12, 3, 4}));
  EXPECT_EQ(p.scale, engine::Vec3(1, 0.5f, 1));
  EXPECT_EQ(p.spacing, engine::Vec2(8, 6));
  EXPECT_EQ(p.constraint, engine::ui::GridLayoutGroup::Constraint::FixedColumnCount);
  EXPECT_EQ(p.constraintCount, 2);
  EXPECT_EQ(table->GetParam(6).constraint, engine::ui::GridLayoutGroup::Constraint::Flexible);
  auto none = table->GetParam(5);
  EXPECT_EQ(none.id, 0);
  EXPECT_EQ(none.scale, engine::Vec3(0, 0, 0));
  EXPECT_EQ(none.constraintCount, 0);
  EXPECT_FALSE(common::GridLayoutGroupParamTable::FromJson("not json").has_value());
  // Valid JSON without a "param" key gives an empty table, whereas text that is not JSON gives no
  // table at all.
  EXPECT_TRUE(common::GridLayoutGroupParamTable::FromJson("{}")->param.empty());
}

using MonoBehaviourEventTriggerTest = WidgetTestWorld;

TEST_F(MonoBehaviourEventTriggerTest, RaisesOnStartAndOnDestroyOnce) {
  auto* trigger =
      GameObject::Create("Trigger", canvas)->AddComponent<common::MonoBehaviourEventTrigger>();
  int started = 0, destroyed = 0;
  // The connections are held in locals through both events. Three frames then show that the start
  // event is not raised per frame.
  auto a = trigger->onStart.Connect([&] { ++started; });
  auto b = trigger->onDestroy.Connect([&] { ++destroyed; });
  Step(3);
  EXPECT_EQ(started, 1);
  engine::Destroy(trigger->gameObject());
  Step();
  EXPECT_EQ(destroyed, 1);
}

}  // namespace
