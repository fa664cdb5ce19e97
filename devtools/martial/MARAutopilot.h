#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace martial {

// Plays a martial seat with nobody at the screen, through the screens' own pointer path: it
// presses whichever of the match's buttons this seat is shown (the master's mode OK, team OK,
// round result OK and score Continue, a dialog's OK, the tutorial's Skip, the versus Retry
// after a time-out and the match result's Continue), and fires the seat's own limbs at points
// of their arcs drawn from a seed, so that a match plays to its end on its own.
class MARAutopilot {
 public:
  explicit MARAutopilot(uint32_t seed) : _random(seed) {}

  // One frame, after the world's frame, with the player's world current.
  void AfterFrame();

  // The buttons it presses, in the order it looks for them.
  static const std::vector<std::string>& ButtonNames();
  // Frames between two looks for a button, and between two limb shots at the least.
  static constexpr int kFramesBetweenButtons = 20;
  static constexpr int kFramesBetweenShots = 8;
  static constexpr const char* kPressPrefix = "MARAutopilot: pressed ";

  int Presses() const { return _presses; }
  int Shots() const { return _shots; }

 private:
  bool PressButton();
  bool FireLimb();
  void Down(engine::Vec2 at);

  std::mt19937 _random;
  int _frame = 0;
  int _nextButton = 0;
  int _nextShot = 0;
  bool _down = false;
  engine::Vec2 _at;
  int _presses = 0;
  int _shots = 0;
};

// The catalogue row's unattended play for the desktop player: rules[0] seeds the seat's shots.
// Never done: the seat plays on until the run ends.
bool PlayUnattended(const std::vector<int>& rules);

}  // namespace martial
