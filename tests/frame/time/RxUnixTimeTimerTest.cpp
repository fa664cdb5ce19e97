/*
 * Runs RxUnixTimeTimer against a device clock tied to the manual clock, so a window's start and
 * end can be hit exactly. Start sets the window, installs the two listeners and then starts the
 * timer; from there world.Frame drives the reports, which land in calls in the order they came.
 * The tests cover the values read from a window, stopping, switching off, restarting and
 * destroying the timer. The last one reads a window from JSON and needs no world.
 */
#include <chrono>

#include "frame/ContentTestWorld.h"
#include "engine/Json.h"
#include "frame/time/DeviceClock.h"
#include "frame/time/RxUnixTimeTimer.h"
#include "frame/time/TimeStampData.h"

namespace {

// 2024-01-01T00:00:00Z, in UNIX seconds: the device clock starts there and moves with the
// manual clock, so windows can be placed at exact instants.
constexpr int64_t kEpoch = 1704067200;

struct RxUnixTimeTimerTest : ContentTestWorld {
  engine::GameObject* object = engine::GameObject::Create("Slider");
  RxUnixTimeTimer* timer = object->AddComponent<RxUnixTimeTimer>();
  std::vector<std::string> calls;

  RxUnixTimeTimerTest() {
    // The source captures the fixture, so it is usable only while the fixture lives. Now() gives
    // seconds as a double; the cast brings them to the clock's own duration type so that the sum
    // is again a TimePoint.
    DeviceClock::SetSource([this] {
      return DeviceClock::TimePoint(std::chrono::seconds(kEpoch)) +
             std::chrono::duration_cast<DeviceClock::TimePoint::duration>(
                 std::chrono::duration<double>(clock.Now()));
    });
  }
  // Milliseconds of the device clock `seconds` from now.
  double At(double seconds) const { return (kEpoch + clock.Now() + seconds) * 1000.0; }
  // InitTimer takes both ends in milliseconds but the delay in seconds. The listeners are in place
  // before StartTimer, so the first frame already has someone to report to.
  void Start(double startMs, double endMs, float max = 1.0f, int delay = 0) {
    timer->InitTimer(startMs, endMs, max, delay);
    timer->_updateListener = [this] { calls.push_back("update"); };
    timer->_timeUpListener = [this] { calls.push_back("timeUp"); };
    timer->StartTimer();
  }
  // Quarter-second frames keep the instants exact.
  void StepQuarter(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      clock.Advance(0.25);
      world.Frame();
    }
  }
};

}  // namespace

TEST_F(RxUnixTimeTimerTest, ReportsEveryFrameBeforeTheEndAndTimeUpOnceAtIt) {
  Start(At(0), At(1));
  StepQuarter(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"update", "update", "update"}));
  StepQuarter();  // exactly at the end: no time remains
  EXPECT_EQ(calls.back(), "timeUp");
  EXPECT_EQ(calls.size(), 4u);
  EXPECT_FALSE(timer->IsRunning());
  StepQuarter(4);
  EXPECT_EQ(calls.size(), 4u);
}

TEST_F(RxUnixTimeTimerTest, AWindowThatHasEndedCallsOnlyTimeUpOnTheFirstFrame) {
  Start(At(-5), At(-1));
  EXPECT_TRUE(calls.empty());  // nothing before the first frame
  // The end passed a second ago, so the first of these frames reports it without an update, and
  // the other two find the timer finished.
  StepQuarter(3);
  EXPECT_EQ(calls, std::vector<std::string>{"timeUp"});
}

TEST_F(RxUnixTimeTimerTest, ADelayMovesTheWholeWindow) {
  Start(At(0), At(10), 1.0f, 3);
  // The three seconds of delay shift start and end alike: the length stays 10000 ms while the end
  // moves from 10 s to 13 s.
  EXPECT_DOUBLE_EQ(timer->TimeLimit(), 10000);
  EXPECT_DOUBLE_EQ(timer->EndMS(), At(13));
  StepQuarter(40);  // the window's given end
  EXPECT_DOUBLE_EQ(timer->TimeRemaining(), 3.0);
  EXPECT_DOUBLE_EQ(timer->TimeRemainingMS(), 3000.0);
  EXPECT_FALSE(timer->IsTimeUp());
}

TEST_F(RxUnixTimeTimerTest, ValueScalesTheRemainingShareUnclamped) {
  Start(At(1), At(5), 10.0f);
  // The value is max times the remaining time over the length. At 0 s, five seconds remain of a
  // four second window: 10 * 5 / 4 = 12.5. At 3 s it is 10 * 2 / 4 = 5, and at 6 s it is 10 * -1 /
  // 4 = -2.5.
  EXPECT_FLOAT_EQ(timer->Value(), 12.5f);  // before the window starts
  StepQuarter(12);                         // the middle
  EXPECT_FLOAT_EQ(timer->Value(), 5.0f);
  StepQuarter(12);  // a second past the end
  EXPECT_FLOAT_EQ(timer->Value(), -2.5f);
  EXPECT_TRUE(timer->IsTimeUp());
}

TEST_F(RxUnixTimeTimerTest, AWindowOfNoLengthReadsZeroAndIsUpAtItsInstant) {
  // The instants lie behind, at and ahead of the present. With start equal to end, remaining over
  // length would divide by zero, so the value has to be a plain 0 in each case.
  for (double at : {-1.0, 0.0, 2.0}) {
    SCOPED_TRACE(at);
    calls.clear();
    Start(At(at), At(at), 10.0f);
    EXPECT_EQ(timer->Value(), 0.0f);  // finite, and nothing left to show
    // Twelve quarters are three seconds, enough to pass even the instant two seconds ahead.
    StepQuarter(12);
    EXPECT_EQ(timer->Value(), 0.0f);
    EXPECT_TRUE(timer->IsTimeUp());
    EXPECT_EQ(calls.back(), "timeUp");
  }
}

TEST_F(RxUnixTimeTimerTest, StopTimerEndsReportsWithoutCallingAListener) {
  timer->StopTimer();  // idle: nothing
  Start(At(0), At(1));
  StepQuarter();
  timer->StopTimer();
  StepQuarter(8);
  EXPECT_EQ(calls, std::vector<std::string>{"update"});
}

TEST_F(RxUnixTimeTimerTest, ASwitchedOffObjectIsSilentAndReportsTimeUpOnItsFirstFrameBack) {
  Start(At(0), At(1));
  StepQuarter();
  object->SetActive(false);
  // Two seconds pass the end while the object is off. The time-up report is held back rather than
  // lost, because the end is measured by the device clock and not by counted frames.
  StepQuarter(8);
  EXPECT_EQ(calls, std::vector<std::string>{"update"});
  object->SetActive(true);
  StepQuarter();
  EXPECT_EQ(calls, (std::vector<std::string>{"update", "timeUp"}));
}

TEST_F(RxUnixTimeTimerTest, OtherSubscribersHearTheFramesWhileTheTimerRuns) {
  int frames = 0;
  timer->InitTimer(At(0), At(1));
  // The subscription is made ahead of StartTimer and survives it, so the same connection hears the
  // two later frames.
  auto c = timer->TimerObservable().Subscribe([&] { ++frames; });
  StepQuarter(2);
  EXPECT_EQ(frames, 0);  // not connected before StartTimer
  timer->StartTimer();
  StepQuarter(2);
  EXPECT_EQ(frames, 2);
}

TEST_F(RxUnixTimeTimerTest, StartingARunningTimerAgainKeepsOneReportPerFrame) {
  Start(At(0), At(1));
  // A second start must not add a second subscription to the frames, or each frame would report
  // twice.
  timer->StartTimer();
  StepQuarter(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"update", "update"}));
}

TEST_F(RxUnixTimeTimerTest, ATimeUpListenerMayStartTheNextWindow) {
  Start(At(0), At(0.5));
  // The second frame reaches 0.5 s and calls this listener, where At counts from that moment, so
  // the new window ends at 1 s. The frame at 0.75 s then reports an update. The timer must not
  // mark itself stopped after the listener returns, or it would undo this start.
  timer->_timeUpListener = [this] {
    calls.push_back("timeUp");
    timer->InitTimer(At(0), At(0.5));
    timer->StartTimer();
  };
  StepQuarter(2);
  EXPECT_TRUE(timer->IsRunning());
  StepQuarter();
  EXPECT_EQ(calls, (std::vector<std::string>{"update", "timeUp", "update"}));
}

TEST_F(RxUnixTimeTimerTest, DestroyingTheObjectStopsTheTimer) {
  Start(At(0), At(1));
  // Destruction waits for the end of the frame, which is why one update still comes through.
  engine::Destroy(object);
  StepQuarter();  // the object goes at the end of this frame
  StepQuarter(8);
  EXPECT_EQ(calls, std::vector<std::string>{"update"});
}

TEST(TimeStampData, ReadsTheServersWindow) {
  TimeStampData t;
  ASSERT_TRUE(engine::json::TryGet(
      nlohmann::json::parse(R"({"start": 1704067200, "schedule_end": 1704067260})"), t));
  EXPECT_EQ(t.schedule_end - t.start, 60);
}
