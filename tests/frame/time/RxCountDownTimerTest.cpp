/*
 * Records what RxCountDownTimer emits as text, a value or "done" followed by the clock in quarter
 * seconds. Prepare sets the count and then subscribes, and nothing arrives until CountDownStart.
 * StepQuarter moves the clock before it runs the frame, so a callback sees the new time.
 */
#include "frame/ContentTestWorld.h"
#include "frame/time/RxCountDownTimer.h"

namespace {

struct RxCountDownTimerTest : ContentTestWorld {
  engine::GameObject* object = engine::GameObject::Create("Timer");
  RxCountDownTimer* timer = object->AddComponent<RxCountDownTimer>();
  std::vector<std::string> events;
  engine::Connection subscription;

  void Prepare(int32_t sec) {
    timer->Init(sec);
    subscription = timer->CountDownObservable().Subscribe(
        [this](int32_t v) { events.push_back(std::to_string(v) + "@" + Now()); },
        [this] { events.push_back("done@" + Now()); });
  }
  std::string Now() const { return std::to_string(static_cast<int>(clock.Now() * 4)); }  // quarters
  void StepQuarter(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      clock.Advance(0.25);
      world.Frame();
    }
  }
};

}  // namespace

TEST_F(RxCountDownTimerTest, CountsDownOnePerSecondAndCompletesASecondAfterOne) {
  Prepare(3);
  StepQuarter(2);
  EXPECT_TRUE(events.empty());  // nothing before the start
  timer->CountDownStart();
  EXPECT_EQ(events, std::vector<std::string>{"3@2"});
  StepQuarter(16);
  // Started at quarter 2, a value follows every four quarters, and completion at 14 takes the
  // place of a zero.
  EXPECT_EQ(events, (std::vector<std::string>{"3@2", "2@6", "1@10", "done@14"}));
  EXPECT_TRUE(timer->CountDownObservable().IsCompleted());
}

TEST_F(RxCountDownTimerTest, NothingToCountCompletesAtOnceWithoutAValue) {
  for (int32_t sec : {0, -2}) {
    events.clear();
    Prepare(sec);
    timer->CountDownStart();
    EXPECT_EQ(events, std::vector<std::string>{"done@" + Now()}) << sec;
  }
}

TEST_F(RxCountDownTimerTest, EndsWithItsObject) {
  Prepare(5);
  timer->CountDownStart();
  StepQuarter(4);
  engine::Destroy(object);
  StepQuarter(40);
  // Four quarters allow the values 5 and 4. The 40 after Destroy would cover the rest of the
  // count, yet add neither a value nor a completion.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].substr(0, 2), "4@");
}
