/*
 * Starts the countdown on a window given in server time and keeps the phone's offset from the
 * server, which NowMS subtracts.
 */
#include "games/work_timer/timer/WTRxUnixTimeTimer.h"

#include "frame/time/GameTime.h"
#include "frame/util/Util.h"

namespace work_timer {

double WTRxUnixTimeTimer::PhoneNowMS() {
  return static_cast<double>(GameTime::Instance() ? GameTime::UnixTimeStampMSNow()
                                                  : common::Util::UnixTimeStampMSNow());
}

void WTRxUnixTimeTimer::InitTimer(double serverTime, double start, double end, float timerMaxValue,
                                  double delayMs) {
  _timeDiff = 0;
  RxUnixTimeTimer::InitTimer(start + delayMs, end + delayMs, timerMaxValue, 0);
  // Phone 10500 against server 10000 gives 500, so NowMS then reads 10000.
  _timeDiff = PhoneNowMS() - serverTime;
}

}  // namespace work_timer
