/*
 * Turns the flag that Stop sets into a single closing log line on the per-frame stream.
 */
#include "devtools/tools/testscenes/ReactiveTimerTest.h"

#include "engine/Log.h"
#include "engine/Timers.h"

namespace devtools {

void ReactiveTimerTest::Start() {
  _subscription = engine::rx::EveryUpdate([this] {
                    if (_stop) {
                      engine::Log::Info("onCompleted");
                      // Without the dispose, "onCompleted" would repeat on each later update.
                      _subscription.Dispose();
                      return;
                    }
                    engine::Log::Info("onNext");
                  }).AddTo(this);
}

}  // namespace devtools
