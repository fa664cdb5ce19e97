#pragma once
#include "engine/Behaviour.h"
#include "engine/Disposable.h"

namespace devtools {

// Logs "onNext" every frame from its start until Stop, then "onCompleted"; the subscription
// ends with the object.
class ReactiveTimerTest : public engine::Behaviour {
 public:
  void Stop() { _stop = true; }

 protected:
  void Start() override;

 private:
  bool _stop = false;
  engine::rx::Disposable _subscription;
};

}  // namespace devtools
