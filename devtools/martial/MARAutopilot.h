#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace martial {

// Plays a martial seat with nobody at the screen, through the screens' own pointer path: it
// presses whichever of the match's buttons this seat is shown (the master's mode OK, team OK,
// round result OK and score Continue, a dialog's OK, the tutorial's Skip and the versus Retry
// after a time-out; never the versus match result's Continue, so that the result stays), and
// fires the seat's own limbs at points of their arcs drawn from a seed, so that a match plays
// to its end on its own.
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

// What an unattended seat is given on the command line: its seed, and for a short versus the
// points a team needs (every seat alike) and the seconds of a play (the master's, through its
// debug tool as a developer would set them); 0 leaves the game's own.
struct MARUnattendedRules {
  uint32_t seed = 1;
  int versusPoints = 0;
  int playSeconds = 0;
  static MARUnattendedRules From(const std::vector<int>& rules);
};

// Sets the play seconds in the seat's debug tool, once it is there; true when it holds them (or
// none were asked for).
bool ApplyPlaySeconds(int seconds);

// The catalogue row's unattended play for the desktop player: rules are seed, versus points and
// play seconds (MARUnattendedRules). Never done: the seat plays on until the run ends.
bool PlayUnattended(const std::vector<int>& rules);

}  // namespace martial
