/*
 * Exercises an event whose listeners change it while it is calling them: they disconnect
 * themselves or others, add new ones, clear the list or destroy the event. A Connection owns its
 * subscription and ends it when destroyed, so the tests keep each one in a variable for as long as
 * its listener should be called.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Event.h"

using namespace engine;

namespace {

TEST(Event, AListenerRemovingItselfWhileCalledFinishesItsCallAndIsNotCalledAgain) {
  Event<int> ev;
  std::vector<std::string> calls;
  Connection self;
  // The captured text is read after the disconnect: the running handler must stay intact.
  self = ev.Connect([&, text = std::string("a listener with a long captured text")](int v) {
    self.Disconnect();
    calls.push_back(text + " " + std::to_string(v));
  });
  Connection other = ev.Connect([&](int v) { calls.push_back("other " + std::to_string(v)); });
  ev(1);
  ev(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a listener with a long captured text 1", "other 1",
                                             "other 2"}));
  EXPECT_EQ(ev.Count(), 1u);
}

TEST(Event, ListenersAddedOrRemovedDuringACallTakeEffectAfterIt) {
  Event<> ev;
  std::vector<std::string> calls;
  // Declared ahead of the first listener, which captures both by reference and uses them before
  // and after they are connected.
  Connection late, second;
  Connection first = ev.Connect([&] {
    calls.push_back("first");
    second.Disconnect();  // a later listener removed during the call is not called by it
    // The check keeps the second call from connecting again, which would replace the listener just
    // added.
    if (!late.Connected()) late = ev.Connect([&] { calls.push_back("late"); });
  });
  second = ev.Connect([&] { calls.push_back("second"); });
  ev();
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  ev();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "late"}));
}

TEST(Event, AListenerMayDestroyTheEventItIsCalledFrom) {
  auto ev = std::make_unique<Event<>>();
  int calls = 0;
  Connection a = ev->Connect([&, text = std::string("captured state of the first listener")] {
    ev.reset();
    // Reads the capture after the event is gone, so the running handler has to outlive its event.
    calls += static_cast<int>(text.size() > 0);
  });
  Connection b = ev->Connect([&] { ++calls; });
  ev->Invoke();
  EXPECT_EQ(calls, 1) << "listeners after the destruction are not called";
  a.Disconnect();  // harmless once the event is gone
}

TEST(Event, ConnectionsUnsubscribeWhenTheyGoOutOfScopeUnlessReleased) {
  Event<> ev;
  int calls = 0;
  {
    Connection scoped = ev.Connect([&] { ++calls; });
    ev();
  }
  ev();
  // Without Release the temporary Connection would unsubscribe at the end of this statement.
  ev.Connect([&] { calls += 10; }).Release();
  ev();
  EXPECT_EQ(calls, 11);
  Connection moved = ev.Connect([&] { calls += 100; });
  Connection target = std::move(moved);
  EXPECT_FALSE(moved.Connected());
  ev();
  // 11 so far, plus 10 from the released listener and 100 from the moved one.
  EXPECT_EQ(calls, 121);
  ev.Clear();
  ev();
  EXPECT_EQ(calls, 121);
  EXPECT_TRUE(ev.Empty());
}

TEST(Event, ClearDuringACallStopsTheRestOfIt) {
  Event<> ev;
  int calls = 0;
  Connection a = ev.Connect([&] {
    ++calls;
    ev.Clear();
  });
  Connection b = ev.Connect([&] { ++calls; });
  ev();
  ev();
  EXPECT_EQ(calls, 1);
}

}  // namespace
