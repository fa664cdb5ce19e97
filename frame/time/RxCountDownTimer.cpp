/*
 * Turns a repeating one-second interval into values and a completion on a shared stream. Init
 * replaces that stream, so the order is Init, Subscribe, then CountDownStart, which sends the
 * first value before it returns.
 */
#include "frame/time/RxCountDownTimer.h"

#include "engine/Timers.h"

engine::Connection RxCountDownTimer::CountDownStream::Subscribe(std::function<void(int32_t)> onNext,
                                                                std::function<void()> onCompleted) {
  auto next = _next.Connect(std::move(onNext));
  if (!onCompleted) return next;
  auto completed = std::make_shared<engine::Connection>(_completed.Connect(std::move(onCompleted)));
  auto nextShared = std::make_shared<engine::Connection>(std::move(next));
  // One connection stands for both subscriptions, so disconnecting it drops both.
  return engine::Connection([nextShared, completed] {
    nextShared->Disconnect();
    completed->Disconnect();
  });
}

void RxCountDownTimer::CountDownStream::Complete() {
  if (_completedOnce) return;
  _completedOnce = true;
  _completed.Invoke();
}

void RxCountDownTimer::Init(int32_t sec) {
  _timer.Dispose();
  _timer = {};
  _sec = sec;
  _started = false;
  _countDownObservable = std::make_shared<CountDownStream>();
}

void RxCountDownTimer::CountDownStart() {
  if (_started) return;
  _started = true;
  auto stream = _countDownObservable;
  if (_sec <= 0) {
    stream->Complete();
    return;
  }
  stream->Next(_sec);
  int32_t sec = _sec;
  // Shared so that the callback can dispose of its own interval.
  auto timer = std::make_shared<engine::rx::Disposable>();
  *timer = engine::rx::Interval(1.0, [stream, sec, timer](int64_t i) {
    // With sec = 3, ticks 0 and 1 deliver 2 and 1; tick 2 gives 0 and completes.
    int64_t value = sec - 1 - i;
    if (value > 0) {
      stream->Next(static_cast<int32_t>(value));
      return;
    }
    timer->Dispose();
    stream->Complete();
  });
  _timer = timer->AddTo(this);
}
