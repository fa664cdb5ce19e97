#pragma once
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

  // The event system calls these: once at the start of each frame's input, then per sample.
  void BeginFrame();
  void Feed(const PointerInput& sample);

 private:
  Touch* Find(int fingerId);
  std::vector<Touch> _touches;
  Vec2 _scroll;
};

}  // namespace engine::input
