// The work timer's server rules: master, lengths, stop and restart, the phase switch, comments,
// members and what observers may do.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "devserver/GameSessionFixture.h"
#include "devtools/server/work_timer/WorkTimerRules.h"

namespace devserver::testing {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using work_timer::WorkTimerRules;

const ServerClock::TimePoint kStart{seconds(1'900'000'000)};
// This is kStart in milliseconds, the unit of the schedule fields. The join_time field is compared
// in whole seconds instead, so the two scales must not be mixed.
constexpr double kStartMs = 1'900'000'000'000.0;

// A work timer session of players 0 to 2 watched by player 3, on a set clock.
class WorkTimerRulesTest : public GameSessionFixture {
 protected:
  WorkTimerRulesTest() : GameSessionFixture("work_timer", WorkTimerRules::kAppId) {}
  // The base set-up runs first, and the clock is fixed before any request of a test body. Time
  // then moves only through StepClock, which is why the tests can compare times exactly.
  void SetUp() override {
    GameSessionFixture::SetUp();
    server->SetClock(kStart);
  }

  // A null body goes out as an empty string. Dumping it would send the text "null" instead, which
  // is a different request.
  HttpResult Patch(int member, const std::string& path, const nlohmann::json& body = nullptr) {
    return ClientFor(member).Patch(base + "/" + path, body.is_null() ? std::string() : body.dump());
  }
  // Both lengths are in minutes: a work time of 25 gives a phase of 25 * 60000 = 1,500,000 ms.
  HttpResult Start(int member, int work, int rest) {
    return Patch(member, "timer_start",
                 {{"work_timer", {{"work_time", work}, {"rest_time", rest}}}});
  }
  int Status() { return ClientFor(0).Get(base).json["work_timer"]["timer_status"]; }
  // The sender and the owner of the comment are separate arguments, so that a case can let one
  // player write to another's entry.
  HttpResult Comment(int member, int userId, const std::string& text) {
    return Patch(member, "set_comment", {{"work_timer", {{"user_id", userId}, {"comment", text}}}});
  }
};

TEST_F(WorkTimerRulesTest, MasterIsNotModifiedAtItsVersionAndWholeOtherwise) {
  auto current =
      ClientFor(3).Get(base + "/master?version=" + std::to_string(WorkTimerRules::kMasterVersion));
  ASSERT_EQ(current.status, 200u);
  // The whole object is compared, so an up-to-date client must get this one field and nothing
  // else. The extra parentheses keep the macro from splitting the braces at their comma.
  EXPECT_EQ(current.json["work_timer_master"], (nlohmann::json{{"not_modified", true}}));
  auto old = ClientFor(0).Get(base + "/master?version=0");
  const auto& m = old.json["work_timer_master"];
  EXPECT_EQ(m["not_modified"], false);
  EXPECT_EQ(m["version"], WorkTimerRules::kMasterVersion);
  EXPECT_EQ(m["default_work_time"], 25);
  EXPECT_EQ(m["default_rest_time"], 5);
}

TEST_F(WorkTimerRulesTest, TheRecordStartsWithTheDefaultsAndListsThePlayers) {
  auto info = ClientFor(3).Get(base);
  ASSERT_EQ(info.status, 200u);
  const auto& r = info.json["work_timer"];
  EXPECT_EQ(r["work_time"], 25);
  EXPECT_EQ(r["rest_time"], 5);
  EXPECT_EQ(r["timer_status"], 0);
  EXPECT_EQ(r["timer_classification"], 0);
  EXPECT_EQ(r["schedule_timer"]["server_timer"], kStartMs);
  // The size is asserted before the loop indexes the list, since reading past its end would not
  // fail cleanly.
  ASSERT_EQ(r["user_list"].size(), 3u) << "the observer is no member of the list";
  for (int p = 0; p < 3; ++p) {
    const auto& member = r["user_list"][static_cast<std::size_t>(p)];
    EXPECT_EQ(member["user_id"], Id(p));
    EXPECT_EQ(member["user_name"], players[static_cast<std::size_t>(p)].name);
    EXPECT_EQ(member["comment"], "");
    EXPECT_EQ(member["join_time"], 1'900'000'000);
    EXPECT_NE(member["user_image"].get<std::string>().find("user_images/"), std::string::npos);
  }
}

TEST_F(WorkTimerRulesTest, LengthsOutsideOneToNinetyNineAreRefusedAndChangeNothing) {
  // In turn: a work time below the range, a rest time above it, a number sent as text, a missing
  // rest time and an empty body. Each has one flaw, so a 422 points to a single check.
  struct Case {
    nlohmann::json body;
  } cases[] = {{{{"work_timer", {{"work_time", 0}, {"rest_time", 5}}}}},
               {{{"work_timer", {{"work_time", 25}, {"rest_time", 100}}}}},
               {{{"work_timer", {{"work_time", "25"}, {"rest_time", 5}}}}},
               {{{"work_timer", {{"work_time", 25}}}}},
               {nullptr}};
  for (const auto& c : cases) EXPECT_EQ(Patch(0, "timer_start", c.body).status, 422u) << c.body;
  EXPECT_EQ(Status(), 0);
  // The lengths are valid here, so the 403 can only come from the sender's role.
  EXPECT_EQ(Start(3, 25, 5).status, 403u) << "observers do not set the timer";
  for (const char* path : {"timer_stop", "timer_restart", "timer_end"})
    EXPECT_EQ(Patch(3, path).status, 403u) << path;
  // The observer names his own id and a short text, so neither the ownership rule nor the length
  // limit explains this refusal.
  EXPECT_EQ(Comment(3, Id(3), "hi").status, 403u);
  EXPECT_EQ(Status(), 0);
}

// Walks one timer through its whole life on a single clock, so every expected time builds on the
// steps before it. Changing one step shifts all the later values.
TEST_F(WorkTimerRulesTest, StartStopAndRestartKeepOneScheduleAndEveryMemberHearsIt) {
  auto started = Start(1, 25, 5);
  ASSERT_EQ(started.status, 200u) << started.body;
  auto pushed = ExpectPushToAll(WorkTimerRules::kStartTimer);
  EXPECT_EQ(pushed["timer_status"], 1);
  EXPECT_EQ(pushed["timer_classification"], 1);
  EXPECT_EQ(pushed["schedule_timer"]["start"], kStartMs);
  EXPECT_EQ(pushed["schedule_timer"]["schedule_end"], kStartMs + 25 * 60000.0);
  EXPECT_EQ(pushed["schedule_timer"]["server_timer"], kStartMs);
  // Lengths of 10 and 10 are valid, yet the answer still shows 25: a running timer is not
  // overwritten by a second start.
  EXPECT_EQ(Start(2, 10, 10).json["work_timer"]["work_time"], 25)
      << "a start while a timer is set answers it unchanged";

  server->StepClock(seconds(90));
  ASSERT_EQ(Patch(2, "timer_stop").status, 200u);
  auto stopped = ExpectPushToAll(WorkTimerRules::kStopTimer);
  EXPECT_EQ(stopped["timer_status"], 2);
  // The offset is the part of the phase already used up when the timer stopped: 90 s, or 90,000
  // ms.
  EXPECT_EQ(stopped["schedule_timer"]["time_offset"], 90000.0);
  EXPECT_EQ(stopped["schedule_timer"]["server_timer"], kStartMs + 90000.0);
  EXPECT_EQ(Patch(0, "timer_stop").json["work_timer"], Record()) << "a second stop: unchanged";

  server->StepClock(seconds(600));
  EXPECT_EQ(Record()["timer_classification"], 1) << "a stopped phase does not run out";
  ASSERT_EQ(Patch(0, "timer_restart").status, 200u);
  auto restarted = ExpectPushToAll(WorkTimerRules::kRestartTimer);
  // 90 s of running plus 600 s of standing still make 690,000 ms since the start.
  const double now = kStartMs + 690000.0;
  EXPECT_EQ(restarted["timer_status"], 1);
  // What is left of the phase is 1,500,000 - 90,000 = 1,410,000 ms, counted from the restart. The
  // start is moved to 90,000 ms before now, so end minus start is still the full 25 minutes and
  // the pause leaves no trace in the schedule.
  EXPECT_EQ(restarted["schedule_timer"]["schedule_end"], now + 25 * 60000.0 - 90000.0);
  EXPECT_EQ(restarted["schedule_timer"]["start"], now - 90000.0);
  EXPECT_EQ(Patch(1, "timer_restart").status, 200u);

  // The rest of the work phase, then rest, then work again.
  server->StepClock(milliseconds(25 * 60000 - 90000 - 1));
  EXPECT_EQ(Record()["timer_classification"], 1);
  // The step before stopped one millisecond short of the end. This one lands exactly on it, so the
  // end time itself already belongs to the next phase.
  server->StepClock(milliseconds(1));
  auto rest = ExpectPushToAll(WorkTimerRules::kEndTimer);
  EXPECT_EQ(rest["timer_classification"], 2);
  EXPECT_EQ(rest["timer_status"], 1);
  EXPECT_EQ(rest["schedule_timer"]["schedule_end"].get<double>() -
                rest["schedule_timer"]["start"].get<double>(),
            5 * 60000.0);
  server->StepClock(seconds(5 * 60));
  EXPECT_EQ(ExpectPushToAll(WorkTimerRules::kEndTimer)["timer_classification"], 1);

  // A manual end is pushed under the same kEndTimer type as a phase switch. Receivers tell them
  // apart by the status, which is 0 here and 1 after a switch.
  ASSERT_EQ(Patch(2, "timer_end").status, 200u);
  auto ended = ExpectPushToAll(WorkTimerRules::kEndTimer);
  EXPECT_EQ(ended["timer_status"], 0);
  EXPECT_EQ(ended["timer_classification"], 0);
  // An hour would cover two full rounds of 25 + 5 minutes, so a schedule left behind would show up
  // here.
  server->StepClock(seconds(60 * 60));
  EXPECT_EQ(Record()["timer_status"], 0) << "an ended timer no longer switches";
}

// With one-minute phases, work runs from 0 to 60 s, rest to 120 s and work again to 180 s. At
// 150.5 s the third phase is current, and its times are counted from the original start, not from
// the late tick.
TEST_F(WorkTimerRulesTest, ALateTickSkipsThePhasesThatEndedMeanwhile) {
  ASSERT_EQ(Start(0, 1, 1).status, 200u);
  ExpectPushToAll(WorkTimerRules::kStartTimer);
  server->StepClock(milliseconds(150'500));  // two and a half minutes at once
  auto pushed = ExpectPushToAll(WorkTimerRules::kEndTimer);
  EXPECT_EQ(pushed["timer_classification"], 1);
  EXPECT_EQ(pushed["schedule_timer"]["start"], kStartMs + 120000.0);
  EXPECT_EQ(pushed["schedule_timer"]["schedule_end"], kStartMs + 180000.0);
}

TEST_F(WorkTimerRulesTest, AMemberSetsOnlyHisOwnCommentOfAtMostTwelveUnits) {
  // The cases share one session and run in order, so an accepted comment stays in place for the
  // later ones. The twelve kana take 36 bytes in UTF-8 but 12 units, which shows that bytes are
  // not what is counted. Eleven digits and an emoji make 11 + 2 = 13 and are refused.
  struct Case {
    int member;
    int userIndex;
    std::string text;
    unsigned status;
  } cases[] = {
      {0, 1, "勉強中", 403},
      {0, 0, "123456789012", 200},
      {0, 0, "1234567890123", 422},
      {1, 1, "アイウエオかきくけこさし", 200},
      {1, 1, "12345678901\xF0\x9F\x98\x80", 422},  // an emoji counts two
      {2, 2, "", 200},
  };
  for (const auto& c : cases) {
    auto reply = Comment(c.member, Id(c.userIndex), c.text);
    EXPECT_EQ(reply.status, c.status) << c.text;
    if (c.status == 200) {
      ExpectPushToAll(WorkTimerRules::kSetComment);
      EXPECT_EQ(Record()["user_list"][static_cast<std::size_t>(c.userIndex)]["comment"], c.text);
    }
  }
  // The emoji case came after this text and was refused, so the earlier comment must have survived
  // it.
  EXPECT_EQ(Record()["user_list"][1]["comment"], "アイウエオかきくけこさし");
}

TEST_F(WorkTimerRulesTest, AJoinerIsListedAndNamedAndALeaverIsDropped) {
  ClientFor(3).Get(base);  // the record exists before anyone changes
  // Player 3 turns from observer into player by posting himself with is_observer false. He is then
  // expected at the end of the list, behind the three who were there.
  ASSERT_EQ(
      ClientFor(3)
          .Post(SessionPath(sessionId) + "/chat_group_room_session_users",
                {{"chat_group_room_session_user", {{"user_id", Id(3)}, {"is_observer", false}}}})
          .status,
      200u);
  auto joined = ExpectPushToAll(WorkTimerRules::kJoinUser);
  EXPECT_EQ(joined["join_user_name"], players[3].name);
  ASSERT_EQ(joined["user_list"].size(), 4u);
  EXPECT_EQ(joined["user_list"][3]["user_id"], Id(3));

  Leave(1);
  auto left = NextPush(0);
  EXPECT_EQ(left.first, WorkTimerRules::kUsersUpdated);
  ASSERT_EQ(left.second["user_list"].size(), 3u);
  // The joiner stays and player 1 goes, so the list shrinks from four to three.
  for (const auto& m : left.second["user_list"]) EXPECT_NE(m["user_id"], Id(1));
}

// UTF-16 stores code points up to U+FFFF in one unit and higher ones as a pair. The three kanji
// are nine bytes but three units; the four-byte emoji is two.
TEST(WorkTimerRulesUnits, CountsUtf16UnitsAsTheClientsDo) {
  EXPECT_EQ(WorkTimerRules::Utf16Units(""), 0u);
  EXPECT_EQ(WorkTimerRules::Utf16Units("abc"), 3u);
  EXPECT_EQ(WorkTimerRules::Utf16Units("勉強中"), 3u);
  EXPECT_EQ(WorkTimerRules::Utf16Units("\xF0\x9F\x98\x80"), 2u);
}

}  // namespace
}  // namespace devserver::testing
