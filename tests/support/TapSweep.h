#pragma once
// A pointer-level check of a screen: every control a player could tap (an active, interactable
// button, toggle or other click or press target on a canvas that is on the screen) is looked at
// where a finger lands on it, the centre of its visible rectangle. The point is ray-cast by the
// world's own event system and the press and click handlers are picked from the hit as a real
// finger's are; the control passes when they are its own. Tests that call a handler directly miss
// what this finds: a picture that is not a raycast target, a hit box smaller than what is drawn,
// a panel or label drawn over the control.
//
//   ExpectEveryTapLands(*seat.world, "rules", {"Start"});
//
// Not counted as faults: controls that are not interactable, hidden or on their way out (a canvas
// group faded out or not blocking), clipped or off the screen, whose centre shows another control
// inside them, and controls under a cover drawn above them (a full-screen one such as a dialog's
// backdrop or a fade, or a visible shield over the whole control): those are not tappable there
// on purpose.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/World.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace testsupport {

struct TapFault {
  std::string control;  // the control's path from its root object
  engine::Vec2 point;   // where the finger landed, in screen pixels
  std::string took;     // what the tap reached instead ("nothing" when no target was hit)
};

struct TapSweep {
  std::vector<TapFault> faults;
  std::vector<std::string> checked;  // paths of the controls that were tapped
  std::vector<std::string> covered;  // under a full-screen cover, not tappable on purpose

  // Whether a checked control's own name (the last part of its path) is `name`.
  bool Checked(const std::string& name) const;
  std::string Describe() const;
};

// Looks at every control of the world's current screen.
TapSweep SweepTaps(engine::World& world);

// Where a finger on the control lands: the centre of its visible rectangle, or none when no part
// of it is on the screen.
std::optional<engine::Vec2> TapPoint(engine::World& world, engine::GameObject* control);

// The sweep as a test expectation: no fault, and each of `mustCheck` (control names) among the
// controls checked, so that a sweep at the wrong moment does not pass empty.
void ExpectEveryTapLands(engine::World& world, const std::string& screen,
                         const std::vector<std::string>& mustCheck = {},
                         const char* file = __builtin_FILE(), int line = __builtin_LINE());

// A finger pressed at `point` and lifted a frame later, delivered through the world's input
// phase as the platform delivers one; `step` runs one frame of the test's driver.
template <class Step>
void FingerTap(engine::World& world, engine::Vec2 point, Step&& step) {
  using P = engine::input::PointerInput::Phase;
  constexpr int kFinger = 1;
  {
    engine::World::Scope scope(world);
    engine::ui::EventSystem::Of(world).InjectPointer({kFinger, P::Down, point, {}});
  }
  step();
  {
    engine::World::Scope scope(world);
    engine::ui::EventSystem::Of(world).InjectPointer({kFinger, P::Up, point, {}});
  }
  step();
}

}  // namespace testsupport
