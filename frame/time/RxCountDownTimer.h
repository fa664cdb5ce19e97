#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Disposable.h"
#include "engine/Event.h"

// A countdown of whole seconds: once started it delivers sec, sec - 1, ..., 1, the first at once
// and each next one a second later, and completes a second after 1. It runs on the game clock
// and ends with its object.
class RxCountDownTimer : public engine::Behaviour {
 public:
  class CountDownStream {
   public:
    // Subscribe before starting to receive the first value.
    [[nodiscard]] engine::Connection Subscribe(std::function<void(int32_t)> onNext,
                                               std::function<void()> onCompleted = {});
    bool IsCompleted() const { return _completedOnce; }

   private:
    friend class RxCountDownTimer;
    void Next(int32_t value) { _next.Invoke(value); }
    void Complete();
    engine::Event<int32_t> _next;
    engine::Event<> _completed;
    bool _completedOnce = false;
  };

  // Prepares a countdown from sec; with sec at most 0 it completes at once when started.
  void Init(int32_t sec);
  CountDownStream& CountDownObservable() { return *_countDownObservable; }
  // Starts the prepared countdown; a running one goes on as it is.
  void CountDownStart();

 protected:
  void OnDestroy() override { _timer.Dispose(); }

 private:
  int32_t _sec = 0;
  bool _started = false;
  std::shared_ptr<CountDownStream> _countDownObservable = std::make_shared<CountDownStream>();
  engine::rx::Disposable _timer;
};
