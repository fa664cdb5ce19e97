// The work timer's views: the countdown on the server's clock, the length and comment dialogs,
// the member list, the join toasts and the input shield.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/ui/InputField.h"
#include "frame/time/DeviceClock.h"
#include "games/work_timer/views/WTViewTemplates.h"
#include "games/work_timer/views/WT_InputCommentView.h"
#include "games/work_timer/views/WT_RuleSettingView.h"
#include "games/work_timer/views/WT_TimerView.h"
#include "games/work_timer/views/WT_ToastView.h"
#include "games/work_timer/views/WT_UI.h"
#include "games/work_timer/views/WT_UIBase.h"
#include "games/work_timer/views/WT_UIController.h"
#include "games/work_timer/views/WT_UserListCell.h"
#include "games/work_timer/views/WT_UserListView.h"
#include "server/UserDataManager.h"
#include "support/HostedWorld.h"
#include "ui/kit/UiKit.h"
#include "ui/widgets/AbbreviationText.h"

namespace work_timer::testing {
namespace {

using TS = Constants::TimerStatus;
using TC = Constants::TimerClassification;
constexpr double kNow = 1'900'000'000'000.0;  // the phones' time, UNIX ms

// Runs the real views, built from the templates, on a manual clock with user 1 as the local
// member. Time moves only when a test steps frames or advances the clock, so the countdown texts
// can be compared exactly.
class WTViewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    common::UserDataManager::SetUserID(1);
    SetPhoneAhead(0);
    auto* canvas = common::kit::MakeCanvas(nullptr, "Canvas", 0);
    controller = canvas->AddComponent<WT_UIController>();
    controller->_uiRoot = canvas;
    controller->Init(WTViewTemplates::BuildUI(nullptr));
    ui = controller->UI();
    for (WT_UIBase* view : std::vector<WT_UIBase*>{ui->TimerView.Get(), ui->UserListView.Get(),
                                                   ui->InputCommentView.Get()})
      view->Show();
    // Ten frames at 30 a second put the clock a third of a second past kNow before a test body
    // starts.
    hosted.Step(10);
  }
  // The phone's clock reads the test's time plus `ms`.
  void SetPhoneAhead(double ms) {
    // The source reads the manual clock at each call, so later steps move the phone's time too,
    // while the lead of ms stays fixed until the next SetPhoneAhead. The clock counts seconds,
    // hence the factor 1000.
    engine::ManualClock* clock = &hosted.clock;
    DeviceClock::SetSource([clock, ms] {
      return DeviceClock::TimePoint(std::chrono::duration_cast<DeviceClock::TimePoint::duration>(
          std::chrono::duration<double, std::milli>(kNow + ms + clock->Now() * 1000)));
    });
  }
  // Work and rest are in minutes; start, end and offset are in milliseconds. A stopped record is
  // drawn from its offset, the time already used: 25 minutes less 90000 ms shows 23:30. The
  // server's own reading is kNow in every record built here.
  static WTGameData Record(TS status, TC phase, int work, int rest, double start, double end,
                           double offset = 0) {
    WTGameData d;
    d.work_time = work;
    d.rest_time = rest;
    d.timer_status = status;
    d.timer_classification = phase;
    d.schedule_timer = {start, end, offset, kNow};
    return d;
  }
  WT_TimerView* Timer() { return ui->TimerView.Get(); }
  std::string Shown() { return Timer()->MinText() + ":" + Timer()->SecText(); }

  HostedWorld hosted;
  WT_UIController* controller = nullptr;
  WT_UI* ui = nullptr;
};

TEST(WTTimerTexts, AStartedSecondCountsWhole) {
  // Part of a second rounds up: 59001 ms counts as 60 seconds and shows 01:00, so 00:00 appears
  // only when nothing is left. Negative times are held at zero, and minutes grow to three digits
  // instead of turning into hours.
  struct Case {
    double ms;
    const char* minutes;
    const char* seconds;
  } cases[] = {{59001, "01", "00"},
               {1, "00", "01"},
               {0, "00", "00"},
               {-5000, "00", "00"},
               {99 * 60000.0, "99", "00"},
               {100 * 60000.0, "100", "00"},
               {1410000, "23", "30"}};
  for (const auto& c : cases) {
    auto [m, s] = WT_TimerView::TimeTexts(c.ms);
    EXPECT_EQ(m, c.minutes) << c.ms;
    EXPECT_EQ(s, c.seconds) << c.ms;
  }
}

TEST_F(WTViewsTest, EachStatusShowsItsRingControlAndTime) {
  struct Case {
    WTGameData record;
    std::string time;
    // The ring is the time left over the phase's length: 1410 of 1500 seconds gives 0.94, and 240
    // of 300 gives 0.8. With no timer set it stands full, although the time reads 00:00.
    float ring;
    const char* control;
  } cases[] = {
      {Record(TS::None, TC::None, 25, 5, 0, 0), "00:00", 1.f, "SetTimerButton"},
      {Record(TS::Stop, TC::Work, 25, 5, 0, 0, 90000), "23:30", 0.94f, "PlayButton"},
      {Record(TS::Stop, TC::Rest, 25, 5, 0, 0, 60000), "04:00", 0.8f, "PlayButton"},
      // A phase of no length: an empty ring, not a division by zero.
      {Record(TS::Stop, TC::Work, 0, 5, 0, 0, 0), "00:00", 0.f, "PlayButton"},
  };
  for (const auto& c : cases) {
    Timer()->SetData(c.record);
    EXPECT_EQ(Shown(), c.time);
    EXPECT_NEAR(Timer()->Progress(), c.ring, 1e-4);
    // Exactly one of the three controls may be active for a status.
    for (const char* control : {"SetTimerButton", "PlayButton", "StopButton"})
      EXPECT_EQ(Timer()->gameObject()->Find(control)->ActiveSelf(),
                std::string(control) == c.control)
          << c.time << " " << control;
    EXPECT_FALSE(Timer()->Timer()->IsPlaying());
  }
  EXPECT_EQ(ui->TimerView->_progress->color(), WT_TimerView::ProgressColor(TS::Stop));
}

TEST_F(WTViewsTest, APhoneTenMinutesFastCountsDownTheSameAsACorrectOne) {
  // Started a minute before the server's reading and ending 24 minutes after it, so 24 of 25
  // minutes are left.
  const WTGameData playing = Record(TS::Play, TC::Work, 25, 5, kNow - 60000, kNow + 24 * 60000.0);
  std::vector<std::string> seen;
  // Measured against the phone's own clock, the fast phone would show 14:00 and the slow one
  // 27:00.
  for (double ahead : {0.0, 10 * 60000.0, -3 * 60000.0}) {
    SetPhoneAhead(ahead);
    Timer()->SetData(playing);  // applied on the same server reading
    // The frame takes a thirtieth of a second off, and rounding up still gives 24:00.
    hosted.Step();
    seen.push_back(Shown());
    EXPECT_NEAR(Timer()->Progress(), 24.0f / 25, 1e-3);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"24:00", "24:00", "24:00"}));
  // The countdown runs on, and stops with an empty ring at the end.
  hosted.Step(30 * 60);
  EXPECT_EQ(Shown(), "23:00");
  // Jumps the clock without running frames; the single step after it has to notice the end by
  // itself.
  hosted.clock.Advance(23 * 60);
  hosted.Step();
  EXPECT_EQ(Shown(), "00:00");
  EXPECT_EQ(Timer()->Progress(), 0.f);
  EXPECT_FALSE(Timer()->Timer()->IsPlaying());
}

TEST_F(WTViewsTest, ARecordDrawnLaterThanItArrivedStillCountsFromItsArrival) {
  WTGameData playing = Record(TS::Play, TC::Work, 25, 5, kNow - 60000, kNow + 24 * 60000.0);
  // Pairs the server's reading with the phone's time at arrival. The three seconds before SetData
  // then count as elapsed, giving 23:57 where counting from SetData would give 24:00.
  playing.received_at = WTRxUnixTimeTimer::PhoneNowMS();
  hosted.clock.Advance(3);  // the loading screen holds it three seconds
  Timer()->SetData(playing);
  hosted.Step();
  EXPECT_EQ(Shown(), "23:57");
}

TEST_F(WTViewsTest, APlayRecordThatHasEndedShowsAnEmptyRingOnTheNextFrame) {
  // A rest phase of 300 seconds that was over 100 seconds before the server's reading.
  Timer()->SetData(Record(TS::Play, TC::Rest, 25, 5, kNow - 400000, kNow - 100000));
  hosted.Step();
  EXPECT_EQ(Shown(), "00:00");
  EXPECT_EQ(Timer()->Progress(), 0.f);
  // A running phase of no length shows the same.
  Timer()->SetData(Record(TS::Play, TC::Work, 0, 5, kNow, kNow));
  hosted.Step();
  EXPECT_EQ(Shown(), "00:00");
  EXPECT_EQ(Timer()->Progress(), 0.f);
}

TEST_F(WTViewsTest, TheLengthDialogOffersStartOnlyForTwoLengthsAndStopsAtItsEnds) {
  WT_RuleSettingView* dialog = ui->RuleSettingView.Get();
  std::vector<std::pair<int, int>> started;
  dialog->_onClickStartListener = [&](int w, int r) { started.emplace_back(w, r); };
  dialog->SetData(25, 5);
  EXPECT_TRUE(dialog->CanStart());
  // The argument is a change, not a new length: 5 - 5 leaves 0, where the minus button swaps its
  // normal look for the disabled one.
  dialog->OnclickRestTimeButton(-5);
  EXPECT_EQ(dialog->RestTime(), 0);
  EXPECT_FALSE(dialog->CanStart());
  EXPECT_FALSE(dialog->_restTimeMinusButtonDefaultRoot->ActiveSelf());
  EXPECT_TRUE(dialog->_restTimeMinusButtonDisableRoot->ActiveSelf());
  // Called directly, whatever the button looks like, so the handler itself has to refuse.
  dialog->OnClickStart();
  EXPECT_TRUE(started.empty()) << "no start with a phase of no length";
  dialog->OnclickRestTimeButton(-1);
  EXPECT_EQ(dialog->RestTime(), 0);
  // 25 + 200 is held at 99, the upper end, just as the rest length is held at 0.
  dialog->OnclickWorkTimeButton(200);
  EXPECT_EQ(dialog->WorkTime(), 99);
  EXPECT_FALSE(dialog->_workTimePlusButtonDefaultRoot->ActiveSelf());
  EXPECT_EQ(dialog->_workTimeText->text(), "99");
  dialog->OnclickRestTimeButton(1);
  dialog->OnClickStart();
  // The single entry also proves that the refused click above reported nothing.
  EXPECT_EQ(started, (std::vector<std::pair<int, int>>{{99, 1}}));
}

TEST_F(WTViewsTest, TheCommentCountsUtf16UnitsAndDropsEmoji) {
  WT_InputCommentView* dialog = ui->InputCommentView.Get();
  // The limit is 12 units. A thirteenth is kept in the field and only blocks saving, so the member
  // can still shorten the text. Emoji are removed rather than counted, and a comment left empty by
  // that can be saved.
  struct Case {
    std::string typed, kept;
    bool savable;
  } cases[] = {
      {"123456789012", "123456789012", true},
      {"1234567890123", "1234567890123", false},
      {"勉強中\xF0\x9F\x98\x80です", "勉強中です", true},
      {"\xF0\x9F\x8D\xA3", "", true},
  };
  std::vector<std::string> saved;
  dialog->_onClickSaveListener = [&](const std::string& t) { saved.push_back(t); };
  for (const auto& c : cases) {
    dialog->_inputField->SetText(c.typed);
    EXPECT_EQ(dialog->Text(), c.kept);
    EXPECT_EQ(dialog->CanSave(), c.savable) << c.typed;
    EXPECT_EQ(dialog->_textCount->color(),
              c.savable ? WT_InputCommentView::CountColor : WT_InputCommentView::OverColor);
    dialog->OnClickSave();
  }
  // Save was pressed for all four cases; the text of 13 units is the one missing.
  EXPECT_EQ(saved, (std::vector<std::string>{"123456789012", "勉強中です", ""}));
  // The dialog opens on the member's own comment.
  WTUserData me{1, "Aoi", "読書中", 0, ""};
  dialog->Init();
  dialog->SetData(me);
  EXPECT_EQ(dialog->Text(), "読書中");
}

TEST_F(WTViewsTest, ThreeJoinsShowThreeToastsInTurn) {
  WT_ToastView* toast = ui->ToastView.Get();
  toast->Init();
  for (const char* name : {"Aoi", "Ren", "とても長い名前のメンバーさん"}) toast->AddToast(name);
  // The name as the toast shows it, shortened to fit.
  auto name = [&] { return toast->_abbreviationText->TargetText()->text(); };
  std::vector<std::string> shown;
  double seconds = 0;
  // Three toasts need about 5.4 seconds, so the limit of 8 makes a stuck queue fail instead of
  // looping forever.
  while (seconds < 8 && (toast->Queued() > 0 || toast->IsAnimating())) {
    // Sampled on each frame but recorded only when the name changes, which gives one entry a toast
    // as long as neighbouring names differ.
    if (toast->IsAnimating() && (shown.empty() || shown.back() != name())) shown.push_back(name());
    hosted.Step();
    seconds += 1.0 / 30;
  }
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0], "Aoi");
  EXPECT_EQ(shown[1], "Ren");
  // The message is built from the shortened name, not the full one, and stays readable after the
  // last toast has faded.
  EXPECT_EQ(toast->ToastText(), common::kit::Translate(WT_ToastView::ToastKey, {shown[2]}));
  EXPECT_NE(shown[2].find("…"), std::string::npos) << "a long name is shortened: " << shown[2];
  EXPECT_NEAR(seconds, 3 * 1.8, 0.2) << "each toast takes 1.8 s, one after another";
  EXPECT_EQ(toast->Alpha(), 0.f);
}

TEST(WTStayTexts, AStayOfADayOrMoreCountsTheTotalHours) {
  // Unlike the countdown, a stay drops its unfinished minute: 59 seconds show 00:00 and 3599 show
  // 00:59. Hours run past 24, and a join time ahead of the clock shows zero.
  struct Case {
    int64_t seconds;
    const char* text;
  } cases[] = {{0, "00:00"},
               {59, "00:00"},
               {3599, "00:59"},
               {3600 * 23 + 60, "23:01"},
               {3600 * 25 + 120, "25:02"},
               {-30, "00:00"}};
  for (const auto& c : cases) EXPECT_EQ(WT_UserListCell::StayText(c.seconds), c.text);
}

TEST_F(WTViewsTest, TheMemberListPutsTheLocalUserFirstAndDropsLeavers) {
  WT_UserListView* list = ui->UserListView.Get();
  // Join times are in seconds while kNow is in milliseconds; this one lies 25 hours back.
  const int64_t joined = static_cast<int64_t>(kNow / 1000) - 3600 * 25;
  WTGameData d;
  d.user_list = {{2, "Ren", "", joined, ""},
                 {1, "Aoi\xF0\x9F\x98\x80", "", joined, ""},
                 {3, "Mio", "集中", joined, ""}};
  list->SetData(d);
  hosted.Step();
  auto order = [&] {
    std::vector<int> ids;
    for (WT_UserListCell* c : list->Cells())
      if (!c->gameObject()->IsDestroying()) ids.push_back(c->UserID());
    return ids;
  };
  // The record lists 2, 1, 3: the local user moves to the front and the others keep their order.
  EXPECT_EQ(order(), (std::vector<int>{1, 2, 3}));
  WT_UserListCell* me = list->CellOf(1);
  EXPECT_TRUE(me->CommentNotSetShown());
  // In a name an emoji becomes a box, where the comment dialog removes it.
  EXPECT_EQ(me->_abbreviationText->GetOriginalText(), "Aoi□");
  EXPECT_EQ(me->StayingTime(), "25:00");
  EXPECT_EQ(list->CellOf(2)->CommentText(), "--");
  EXPECT_EQ(list->CellOf(3)->CommentText(), "集中");
  int opened = 0;
  // Adding the ids checks both the caller and the count: a call from Ren's cell as well would make
  // 3.
  list->_onClickOwnComment = [&](int id) { opened += id; };
  me->OnClickCommentField();
  list->CellOf(2)->OnClickCommentField();
  EXPECT_EQ(opened, 1) << "only the local user's cell opens the dialog";

  // A phone ten minutes fast counts the stay on the server's clock.
  SetPhoneAhead(10 * 60000.0);
  // The server's reading moves on with the test's time, while received_at is ten minutes ahead of
  // it. The stay has to use that difference; on the phone's clock alone it would show 25:10.
  d.schedule_timer.server_timer = kNow + hosted.clock.Now() * 1000;
  d.received_at = WTRxUnixTimeTimer::PhoneNowMS();
  list->SetData(d);
  EXPECT_EQ(me->StayingTime(), "25:00");

  d.user_list.erase(d.user_list.begin());  // Ren left
  // With Ren erased, index 0 is now the local user.
  d.user_list[0].comment = "散歩";
  list->SetData(d);
  EXPECT_EQ(order(), (std::vector<int>{1, 3}));
  EXPECT_EQ(me, list->CellOf(1)) << "a member's cell is kept";
  EXPECT_EQ(me->CommentText(), "散歩");
  EXPECT_FALSE(me->CommentNotSetShown());
}

TEST(WTShield, ShowAndHideBeforeTheTemplateDoNothing) {
  HostedWorld hosted;
  auto* go = engine::GameObject::Create("Controller");
  auto* controller = go->AddComponent<WT_UIController>();
  controller->ShowShield();
  controller->HideShield();
  controller->ShowRuleSettingView();
  controller->AddJoinUserToast("Aoi");
  EXPECT_FALSE(controller->IsShieldShown());
  controller->_uiRoot = go;
  controller->Init(WTViewTemplates::BuildUI(nullptr));
  controller->ShowShield();
  controller->ShowShield();
  EXPECT_TRUE(controller->IsShieldShown());
  controller->HideShield();
  EXPECT_FALSE(controller->IsShieldShown()) << "one flag, not a count";
  // The shield is down here, so the refusal comes from the timer view, which this test has not
  // shown: input needs both conditions.
  EXPECT_FALSE(controller->Interactable()) << "no input until the timer view is in";
}

}  // namespace
}  // namespace work_timer::testing
