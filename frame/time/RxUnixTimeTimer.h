#pragma once
#include <functional>
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Event.h"

// Runs a window of UNIX milliseconds against the app clock: while time remains it reports on
// every frame of its object, and when the time is up it reports once and stops. The time is
// read afresh at every test, so a window keeps running in wall-clock time while the object is
// switched off.
class RxUnixTimeTimer : public engine::Behaviour {
 public:
  // The per-frame notifications of the timer's object; delivered only while the timer runs.
  class TimerStream {
   public:
    [[nodiscard]] engine::Connection Subscribe(std::function<void()> onNext) {
      return _frames.Connect(std::move(onNext));
    }
    bool Connected() const { return _connected; }

   private:
    friend class RxUnixTimeTimer;
    engine::Event<> _frames;
    bool _connected = false;
  };

  std::function<void()> _timeUpListener;
  std::function<void()> _updateListener;

  virtual double NowMS() const;
  virtual double EndMS() const { return _endTime; }
  virtual double TimeRemainingMS() const { return EndMS() - NowMS(); }
  virtual double TimeRemaining() const { return (EndMS() - NowMS()) / 1000; }
  // Not clamped: above the maximum before the window, negative after it.
  virtual float Value() const;
  virtual bool IsTimeUp() const { return TimeRemainingMS() <= 0; }
  // The window moves `delayTime` seconds later as a whole. The listeners are kept.
  virtual void InitTimer(double startTime, double endTime, float timerMaxValue = 1.0f,
                         int delayTime = 0);

  TimerStream& TimerObservable() { return *_timerObservable; }
  double TimeLimit() const { return _endTime - _startTime; }
  // Starts reporting. A timer that is running already is restarted, so that its listeners
  // still run once per frame.
  void StartTimer();
  // Stops reporting without calling a listener; nothing when idle.
  void StopTimer();
  bool IsRunning() const { return _disposable != nullptr; }

 protected:
  void Update() override;
  void OnDestroy() override { StopTimer(); }

 private:
  struct Running {
    std::shared_ptr<TimerStream> stream;
    engine::Connection update, timeUp;
  };

  std::shared_ptr<TimerStream> _timerObservable = std::make_shared<TimerStream>();
  double _startTime = 0;
  double _endTime = 0;
  float _timerMaxValue = 1.0f;
  std::shared_ptr<Running> _disposable;
};
