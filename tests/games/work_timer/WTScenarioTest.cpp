// The work timer used whole: three members (one phone ten minutes fast, one arriving late) and
// an observer against the local game server on one manual clock, and the same with faults at
// busy moments.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "devtools/server/work_timer/WorkTimerRules.h"
#include "engine/World.h"
#include "frame/bridge/ApplicationBackgroundObserver.h"
#include "frame/data/ApplicationDataManager.h"
#include "frame/scenes/BackgroundManager.h"
#include "frame/time/DeviceClock.h"
#include "frame/time/GameTime.h"
#include "games/work_timer/data/WTGameDataManager.h"
#include "games/work_timer/flow/WTStateMain.h"
#include "games/work_timer/views/WTBackgroundArt.h"
#include "games/work_timer/views/WT_InputCommentView.h"
#include "games/work_timer/views/WT_RuleSettingView.h"
#include "games/work_timer/views/WT_TimerView.h"
#include "games/work_timer/views/WT_ToastView.h"
#include "games/work_timer/views/WT_UI.h"
#include "games/work_timer/views/WT_UIController.h"
#include "games/work_timer/views/WT_UserListCell.h"
#include "games/work_timer/views/WT_UserListView.h"
#include "server/NetworkManager.h"
#include "support/SessionWorlds.h"
#include "support/TapSweep.h"
#include "ui/widgets/AbbreviationText.h"

namespace work_timer::testing {
namespace {

using testsupport::Current;
using testsupport::Seat;
using TS = Constants::TimerStatus;
using TC = Constants::TimerClassification;
constexpr double kFastMs = 10 * 60 * 1000;

struct WTWorlds : testsupport::SessionWorlds {
  explicit WTWorlds(bool inProcess = true)
      : SessionWorlds({"work_timer", 6000, common::Constants::ApplicationID::WorkTimer,
                       "WorkTimerScene", inProcess}) {
    a.name = "a";
    b.name = "b";
    late.name = "late";
    observer.name = "observer";
    a.owner = true;
    late.observer = true;  // in the session as an observer until he joins as a member
    observer.observer = true;
    UseSeats({&a, &b, &late, &observer});
  }

  bool Start() {
    if (!SetUp()) return false;
    // Every phone on the seats' clock; b's runs ten minutes fast.
    for (Seat* s : Seats()) {
      engine::World::Scope scope(*s->world);
      double ahead = s == &b ? kFastMs : 0;
      WTWorlds* self = this;
      DeviceClock::SetSource([self, ahead] {
        return self->ServerNow() + std::chrono::duration_cast<DeviceClock::TimePoint::duration>(
                                       std::chrono::duration<double, std::milli>(ahead));
      });
    }
    for (Seat* s : Members()) LoadGame(*s);
    LoadGame(observer);
    return RunUntil([&] {
      for (Seat* s : Watching())
        if (!Current<WTStateMain>(*s) || !Interactable(*s)) return false;
      return true;
    });
  }
  DeviceClock::TimePoint ServerNow() {
    return inProcess ? inProcess->Clock().Now() : std::chrono::system_clock::now();
  }

  // The members and the observer who have the game open.
  std::vector<Seat*> Watching() {
    std::vector<Seat*> out = Members();
    out.push_back(&observer);
    return out;
  }
  std::vector<Seat*> Members() {
    std::vector<Seat*> out{&a};
    if (!bLeft) out.push_back(&b);
    if (lateJoined) out.push_back(&late);
    return out;
  }

  // Runs `fn` inside the seat's world.
  template <class F>
  auto In(Seat& s, F&& fn) {
    engine::World::Scope scope(*s.world);
    return fn();
  }
  WT_UI* UI(Seat& s) {
    return In(s, [] {
      auto* c = WT_UIController::Instance();
      return c ? c->UI() : nullptr;
    });
  }
  bool Interactable(Seat& s) {
    return In(s, [] { return WT_UIController::Instance()->Interactable(); });
  }
  bool Shielded(Seat& s) {
    return In(s, [] { return WT_UIController::Instance()->IsShieldShown(); });
  }
  WTGameData Data(Seat& s) {
    return In(s, [] { return WTGameDataManager::Instance()->GameData(); });
  }
  double Remaining(Seat& s) {
    return In(s, [&] {
      WT_TimerView* t = UI(s)->TimerView.Get();
      return t->Timer()->IsPlaying() ? t->Timer()->TimeRemainingMS() : -1.0;
    });
  }
  std::string Shown(Seat& s) {
    return In(s, [&] {
      WT_TimerView* t = UI(s)->TimerView.Get();
      return t->MinText() + ":" + t->SecText();
    });
  }
  std::string Background(Seat& s) {
    return In(s, [] { return BackgroundManager::Instance()->CurrentBackGroundTextureName(); });
  }
  WTStateMain* Main(Seat& s) { return Current<WTStateMain>(s); }

  // Every watching seat's record has the status, and shows the same time as the first.
  bool AllAt(TS status) {
    return RunUntil([&] {
      for (Seat* s : Watching())
        if (Data(*s).timer_status != status || Shielded(*s)) return false;
      return true;
    });
  }
  bool SameTimeEverywhere() {
    std::string first = Shown(a);
    for (Seat* s : Watching())
      if (Shown(*s) != first) return false;
    return true;
  }
  // The seat presses its timer view's control as a finger would.
  void Press(Seat& s, const char* control) {
    In(s, [&] {
      WT_TimerView* t = UI(s)->TimerView.Get();
      std::string c = control;
      if (c == "play") t->OnClickPlay();
      if (c == "stop") t->OnClickStop();
      if (c == "set") t->OnClickSetTimer();
    });
  }
  void StartFromDialog(Seat& s, int work, int rest, const std::string& screenshot = {}) {
    Press(s, "set");
    ASSERT_TRUE(RunUntil([&] { return Interactable(s); }));
    if (!screenshot.empty()) {
      Screenshot(s, screenshot);
      testsupport::ExpectEveryTapLands(
          *s.world, "timer length",
          {"CloseButton", "WorkMinusDefault", "WorkPlusDefault", "RestMinusDefault",
           "RestPlusDefault", "StartButtonDefault"});
    }
    In(s, [&] {
      WT_RuleSettingView* d = UI(s)->RuleSettingView.Get();
      d->OnclickWorkTimeButton(work - d->WorkTime());
      d->OnclickRestTimeButton(rest - d->RestTime());
      d->OnClickStart();
    });
  }
  void SaveComment(Seat& s, const std::string& text) {
    In(s, [&] {
      UI(s)->UserListView->CellOf(s.creds.id)->OnClickCommentField();
      auto* d = UI(s)->InputCommentView.Get();
      d->_inputField->SetText(text);
      d->OnClickSave();
    });
  }
  std::string CommentOn(Seat& viewer, const Seat& member) {
    return In(viewer, [&] {
      WT_UserListCell* c = UI(viewer)->UserListView->CellOf(member.creds.id);
      return c ? c->CommentText() : std::string("<none>");
    });
  }
  std::string Stay(Seat& viewer, const Seat& member) {
    return In(viewer, [&] {
      WT_UserListCell* c = UI(viewer)->UserListView->CellOf(member.creds.id);
      return c ? c->StayingTime() : std::string("<none>");
    });
  }
  bool HasCell(Seat& viewer, const Seat& member) {
    return In(viewer, [&] { return UI(viewer)->UserListView->CellOf(member.creds.id) != nullptr; });
  }
  // The game's analytics events the seat sent its host with this key and value.
  int HostEvents(Seat& s, const std::string& key, const std::string& value) {
    int n = 0;
    for (const auto& r : s.host->Requests()) {
      if (r.name != "sendLog" || !r.data.contains("jsonEvent")) continue;
      auto event = nlohmann::json::parse(r.data["jsonEvent"].get<std::string>(), nullptr, false);
      if (!event.is_object() || event.value("n", "") != Constants::FIREBASE_EVENT_NAME) continue;
      for (const auto& p : event["p"])
        if (p.value("k", "") == key && p.value("v", "") == value) ++n;
    }
    return n;
  }

  // The late member joins the session as a member and opens the game.
  void JoinLate() {
    In(late, [&] {
      common::ApplicationDataManager::Instance()->SetIsObserver(false);
      NetworkManager::Instance()->JoinSession(late.creds.id, false,
                                              [](const auto&, const auto&) {});
    });
    lateJoined = true;
    LoadGame(late);
  }
  // The member leaves the session through his own session-user entry.
  bool Leave(Seat& s) {
    bool done = false;
    In(s, [&] {
      NetworkManager::Instance()->JoinSession(
          s.creds.id, false, [&](const nlohmann::json& reply, const auto&) {
            auto* net = NetworkManager::Instance();
            net->SetChatGroupRoomSessionUserID(
                reply["chat_group_room_session_user"].value("id", 0));
            net->CloseRoomSession([&](const std::string&) { done = true; });
          });
    });
    bLeft = &s == &b;
    return RunUntil([&] { return done; });
  }
  void SendToBackground(Seat& s, bool background) {
    In(s, [&] { ApplicationBackgroundObserver::Instance()->ChangeBackgroundStatus(background); });
  }

  Seat a, b, late, observer;
  bool lateJoined = false;
  bool bLeft = false;
};

// The same remaining time on every seat, to the frame.
void ExpectSameRemaining(WTWorlds& w, const char* when) {
  double first = w.Remaining(w.a);
  for (Seat* s : w.Watching()) {
    EXPECT_NEAR(w.Remaining(*s), first, 100) << when << ": " << s->name;
    EXPECT_EQ(w.Shown(*s), w.Shown(w.a)) << when << ": " << s->name;
  }
}

TEST(WTScenario, MembersShareOneTimerWhateverTheirPhonesClocks) {
  WTWorlds w;
  ASSERT_TRUE(w.Start());
  double fast = w.In(w.b, [] { return static_cast<double>(GameTime::UnixTimeStampMSNow()); });
  double right = w.In(w.a, [] { return static_cast<double>(GameTime::UnixTimeStampMSNow()); });
  EXPECT_NEAR(fast - right, kFastMs, 1000) << "b's phone runs ten minutes fast";
  for (Seat* s : w.Watching()) {
    EXPECT_EQ(w.Background(*s), BackgroundWork) << s->name;
    EXPECT_EQ(w.Shown(*s), "00:00");
  }
  w.Screenshot(w.a, "not_set");
  testsupport::ExpectEveryTapLands(*w.a.world, "timer not set", {"SetTimerButton", "OwnComment"});

  // A timer from the length dialog shows the same time everywhere.
  w.StartFromDialog(w.a, 2, 1, "length_dialog");
  ASSERT_TRUE(w.AllAt(TS::Play));
  w.Advance(30.5);
  ExpectSameRemaining(w, "running");
  EXPECT_EQ(w.Shown(w.b), "01:30");
  EXPECT_EQ(w.Stay(w.b, w.a), w.Stay(w.a, w.a)) << "stays too are on the server's clock";
  w.Screenshot(w.b, "work_phase");
  testsupport::ExpectEveryTapLands(*w.b.world, "work", {"StopButton", "OwnComment"});

  // Stopped by one member, restarted by another.
  w.Press(w.b, "stop");
  ASSERT_TRUE(w.AllAt(TS::Stop));
  EXPECT_TRUE(w.SameTimeEverywhere());
  EXPECT_EQ(w.Shown(w.a), "01:30");
  w.Advance(20);
  EXPECT_EQ(w.Shown(w.observer), "01:30") << "a stopped timer stands";
  w.Press(w.a, "play");
  ASSERT_TRUE(w.AllAt(TS::Play));
  w.Advance(0.5);
  ExpectSameRemaining(w, "restarted");
  EXPECT_EQ(w.HostEvents(w.b, "action", "stop"), 1);
  EXPECT_EQ(w.HostEvents(w.a, "action", "start"), 1);
  EXPECT_EQ(w.HostEvents(w.a, "action", "setting"), 1);
  EXPECT_EQ(w.HostEvents(w.a, "set_time", "2,1"), 1);

  // The switch to rest changes the background, and the next work phase back.
  w.Advance(90);
  ASSERT_TRUE(w.RunUntil([&] {
    for (Seat* s : w.Watching())
      if (w.Data(*s).timer_classification != TC::Rest) return false;
    return true;
  }));
  for (Seat* s : w.Watching()) EXPECT_EQ(w.Background(*s), BackgroundRest) << s->name;
  w.Advance(0.5);
  ExpectSameRemaining(w, "rest");
  w.Screenshot(w.a, "rest_phase");
  w.Advance(60);
  ASSERT_TRUE(w.RunUntil([&] { return w.Data(w.observer).timer_classification == TC::Work; }));
  for (Seat* s : w.Watching()) EXPECT_EQ(w.Background(*s), BackgroundWork) << s->name;

  // A saved comment reaches everyone; an unchanged save sends nothing but its two events.
  w.SaveComment(w.a, "集中してます");
  ASSERT_TRUE(w.RunUntil([&] { return w.CommentOn(w.observer, w.a) == "集中してます"; }));
  EXPECT_EQ(w.CommentOn(w.b, w.a), "集中してます");
  ASSERT_TRUE(w.RunUntil([&] { return w.Interactable(w.a); }));
  w.SaveComment(w.a, "集中してます");
  w.Advance(1);
  EXPECT_EQ(w.RequestsOf(w.a, "PATCH", "/work_timer/set_comment").size(), 1u);
  EXPECT_EQ(w.HostEvents(w.a, "action", "status"), 2);
  EXPECT_EQ(w.HostEvents(w.a, "message", "集中してます"), 2);

  // A late member's toast, and a leaver's cell gone.
  w.JoinLate();
  ASSERT_TRUE(w.RunUntil([&] {
    return w.In(w.a, [&] {
      WT_ToastView* t = w.UI(w.a)->ToastView.Get();
      return t->IsAnimating() && t->_abbreviationText->GetOriginalText() == w.late.creds.name;
    });
  }));
  w.Advance(0.7);
  w.Screenshot(w.a, "join_toast");
  ASSERT_TRUE(w.RunUntil([&] { return Current<WTStateMain>(w.late) != nullptr; }));
  ASSERT_TRUE(w.RunUntil([&] { return w.HasCell(w.b, w.late) && w.HasCell(w.observer, w.late); }));
  w.Advance(0.5);
  ExpectSameRemaining(w, "late member");
  ASSERT_TRUE(w.Leave(w.b));
  ASSERT_TRUE(w.RunUntil([&] { return !w.HasCell(w.a, w.b) && !w.HasCell(w.late, w.b); }));
  w.Screenshot(w.a, "member_list");
  testsupport::ExpectEveryTapLands(*w.a.world, "members", {"OwnComment"});

  // Away in the background, pushes are missed; back, the read redraws the right time.
  w.SendToBackground(w.observer, true);
  w.Advance(1);
  w.Press(w.late, "stop");
  ASSERT_TRUE(w.RunUntil([&] { return w.Data(w.a).timer_status == TS::Stop; }));
  w.Advance(5);
  EXPECT_EQ(w.Data(w.observer).timer_status, TS::Play) << "the push came while away";
  w.SendToBackground(w.observer, false);
  ASSERT_TRUE(w.AllAt(TS::Stop));
  EXPECT_TRUE(w.SameTimeEverywhere());

  // The observer sends nothing; no shield was left up.
  w.Press(w.observer, "play");
  w.Advance(1);
  EXPECT_TRUE(w.RequestsOf(w.observer, "PATCH", "/work_timer").empty());
  EXPECT_EQ(w.Data(w.a).timer_status, TS::Stop);
  for (Seat* s : w.Watching()) EXPECT_FALSE(w.Shielded(*s)) << s->name;
}

TEST(WTScenario, AResetStopAClosedSocketAndALostPushEndWithTheSameTime) {
  WTWorlds w;
  ASSERT_TRUE(w.Start());
  w.StartFromDialog(w.a, 5, 1);
  ASSERT_TRUE(w.AllAt(TS::Play));
  w.Advance(10);

  // The stop's first send is reset; its resend stops the timer once.
  w.Faults().ResetNext("*/work_timer/timer_stop");
  w.Press(w.b, "stop");
  ASSERT_TRUE(w.AllAt(TS::Stop));
  EXPECT_TRUE(w.SameTimeEverywhere());

  // a's push socket closes while the timer restarts: the reconnect's read catches up.
  w.CloseSocketsOf(w.a.creds.id);
  w.Press(w.b, "play");
  ASSERT_TRUE(w.AllAt(TS::Play));
  w.Advance(0.5);
  ExpectSameRemaining(w, "after the reconnect");

  // The observer misses the next stop's push: the restart's push puts him right.
  w.Advance(20);
  w.Faults().DropNextPushes(1, w.observer.creds.id, "WorkTimerStopTimer");
  w.Press(w.a, "stop");
  ASSERT_TRUE(w.RunUntil([&] { return w.Data(w.b).timer_status == TS::Stop; }));
  w.Advance(2);
  EXPECT_EQ(w.Data(w.observer).timer_status, TS::Play) << "the stop's push was lost";
  w.Press(w.b, "play");
  ASSERT_TRUE(w.AllAt(TS::Play));
  w.Advance(0.5);
  ExpectSameRemaining(w, "after the lost push");
  for (Seat* s : w.Watching()) EXPECT_FALSE(w.Shielded(*s)) << s->name;
}

TEST(WTScenarioLoopback, APhaseStartsAndStopsOverRealSockets) {
  WTWorlds w(false);
  ASSERT_TRUE(w.Start());
  w.StartFromDialog(w.a, 1, 1);
  ASSERT_TRUE(w.AllAt(TS::Play));
  w.Press(w.b, "stop");
  ASSERT_TRUE(w.AllAt(TS::Stop));
  EXPECT_TRUE(w.SameTimeEverywhere());
}

}  // namespace
}  // namespace work_timer::testing
