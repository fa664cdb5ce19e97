#pragma once
#include "frame/time/RxUnixTimeTimer.h"

namespace work_timer {

// A countdown on the server's clock: each record's server time re-bases the phone's clock, so
// phones whose clocks differ show the same remaining time.
class WTRxUnixTimeTimer : public RxUnixTimeTimer {
 public:
  // The phone's clock: the app clock when it runs, else the system's.
  static double PhoneNowMS();

  // `delayMs` moves the window as a whole; the view passes 0.
  void InitTimer(double serverTime, double start, double end, float timerMaxValue,
                 double delayMs = 0);
  using RxUnixTimeTimer::InitTimer;
  double NowMS() const override { return PhoneNowMS() - _timeDiff; }
  double TimeDiff() const { return _timeDiff; }
  double StartTime() const { return EndMS() - TimeLimit(); }
  double EndTime() const { return EndMS(); }
  bool IsPlaying() const { return IsRunning(); }

 private:
  double _timeDiff = 0;
};

}  // namespace work_timer
