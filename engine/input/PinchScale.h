#pragma once
#include <set>
#include <vector>

#include "engine/Math.h"
#include "engine/input/Touches.h"

namespace engine {
class World;
}

namespace engine::input {

// A finger as gestures read it: where it is and where it was a frame ago.
struct Finger {
  int id = 0;
  Vec2 screenPosition;
  Vec2 lastScreenPosition;
};

// Which fingers a gesture uses: by default every finger that did not go down over a UI
// element, and only while at least requiredFingerCount touch (0: any number).
class FingerFilter {
 public:
  bool ignoreStartedOverGui = true;
  int requiredFingerCount = 0;

  // Call once per frame.
  std::vector<Finger> Update(World& world);

 private:
  std::set<int> _startedOverGui;
};

// Pinch measures of a set of fingers, and the damping step of smoothed gestures.
struct PinchScale {
  // The fingers' centre on the screen now, and a frame ago.
  static Vec2 ScreenCenter(const std::vector<Finger>& fingers);
  static Vec2 LastScreenCenter(const std::vector<Finger>& fingers);
  // How much the fingers spread since the last frame (above 1 apart, below 1 together); 1
  // with fewer than two. A wheel turn multiplies it by 1 + wheelSensitivity per notch up and
  // divides by it per notch down.
  static float Factor(const std::vector<Finger>& fingers, float wheelSensitivity = 0,
                      float wheelNotches = 0);
  // The share of a remaining value that goes this frame when it decays at `damping` per
  // second: 1 - e^(-damping * dt), in 0..1; a negative damping takes it all at once.
  static float DampenFactor(float damping, float deltaTime);
};

}  // namespace engine::input
