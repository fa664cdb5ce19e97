#pragma once
#include "platform/realtime/RoomValue.h"

namespace platform {

// A component whose state a network view sends for its owner, 15 times a second, and applies
// on every other client (latest wins).
class SyncObserver {
 public:
  virtual ~SyncObserver() = default;
  // The owner's current state.
  virtual void WriteState(RoomValue::Array& state) = 0;
  // A state that arrived; a state of the wrong shape is ignored.
  virtual void ReadState(const RoomValue::Array& state) = 0;
};

}  // namespace platform
