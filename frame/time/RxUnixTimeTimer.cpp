/*
 * Drives two listeners from the frame updates of a behaviour by comparing the clock with an end
 * time. StartTimer subscribes both to the current stream, Update fires that stream, and the run
 * held in _disposable marks the timer as active until StopTimer releases it.
 */
#include "frame/time/RxUnixTimeTimer.h"

#include "frame/time/GameTime.h"
#include "frame/util/Util.h"

double RxUnixTimeTimer::NowMS() const {
  return static_cast<double>(GameTime::Instance() ? GameTime::UnixTimeStampMSNow()
                                                  : common::Util::UnixTimeStampMSNow());
}

float RxUnixTimeTimer::Value() const {
  // A window of no length is over as soon as it starts, rather than infinitely full.
  if (TimeLimit() == 0) return 0;
  // With a maximum of 1 and a window of 10000 ms, 2500 ms remaining gives 0.25.
  return _timerMaxValue * static_cast<float>(TimeRemainingMS() / (_endTime - _startTime));
}

void RxUnixTimeTimer::InitTimer(double startTime, double endTime, float timerMaxValue,
                                int delayTime) {
  double shift = delayTime * 1000.0;
  _startTime = startTime + shift;
  _endTime = endTime + shift;
  _timerMaxValue = timerMaxValue;
  // A run already under way holds on to its earlier stream until StartTimer is called again.
  _timerObservable = std::make_shared<TimerStream>();
}

void RxUnixTimeTimer::StartTimer() {
  StopTimer();
  auto running = std::make_shared<Running>();
  running->stream = _timerObservable;
  running->stream->_connected = true;
  running->update = running->stream->Subscribe([this] {
    if (!IsTimeUp() && _updateListener) _updateListener();
  });
  // Weak because the run owns the stream and the stream owns this callback; a strong pointer would
  // form a cycle.
  std::weak_ptr<Running> weak = running;
  running->timeUp = running->stream->Subscribe([this, weak] {
    if (!IsTimeUp()) return;
    auto self = weak.lock();
    if (!self || _disposable != self) return;
    if (_timeUpListener) _timeUpListener();
    // A listener that started the timer again keeps its new run.
    if (_disposable == self) StopTimer();
  });
  _disposable = std::move(running);
}

void RxUnixTimeTimer::StopTimer() {
  if (!_disposable) return;
  // Moving the run out first makes the timer idle before anything is disconnected.
  auto running = std::move(_disposable);
  running->stream->_connected = false;
  running->update.Disconnect();
  running->timeUp.Disconnect();
}

void RxUnixTimeTimer::Update() {
  if (!_disposable) return;
  auto stream = _disposable->stream;  // a listener may stop the timer mid-frame
  if (stream->_connected) stream->_frames.Invoke();
}
