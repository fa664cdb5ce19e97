#pragma once
#include <set>
#include <vector>

#include "engine/Math.h"
#include "engine/input/PointerInput.h"

namespace engine {
class World;
}

namespace engine::input {

// A finger on the screen as games poll it each frame.
struct Touch {
  enum class Phase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };
  int fingerId = 0;
  Phase phase = Phase::Began;
  Vec2 position;       // screen pixels, origin bottom-left
  Vec2 deltaPosition;  // movement since the last frame
};

// The touches of one world, fed by the pointer samples its event system delivers (pointer ids
// from 1). A finger that lifts stays listed, as ended, until the next frame.
class Touches {
 public:
  static Touches& Of(World& world);
  static Touches& Current();

  int Count() const { return static_cast<int>(_touches.size()); }
  // In the order the fingers went down.
  const Touch& Get(int index) const { return _touches.at(static_cast<size_t>(index)); }

  // The mouse wheel's movement this frame (pointer 0's scroll samples, summed).
  Vec2 ScrollDelta() const { return _scroll; }

  // With multi-touch off, a finger that goes down while another is held is ignored until it
  // lifts: neither the touch list nor the UI sees it. On by default; scenes switch it.
  void SetMultiTouchEnabled(bool enabled) { _multiTouch = enabled; }
  bool MultiTouchEnabled() const { return _multiTouch; }

  // The event system calls these: once at the start of each frame's input, then per sample.
  // Feed is false for a sample that multi-touch being off drops.
  void BeginFrame();
  bool Feed(const PointerInput& sample);

 private:
  Touch* Find(int fingerId);
  bool Dropped(const PointerInput& sample);
  std::vector<Touch> _touches;
  std::set<int> _ignored;  // fingers that went down while multi-touch was off and another held
  Vec2 _scroll;
  bool _multiTouch = true;
};

}  // namespace engine::input
