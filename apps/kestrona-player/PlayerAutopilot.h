#pragma once
#include <string>
#include <vector>

namespace common {
struct GameRow;
}

// Watches a player instance once per frame for the desktop player: logs each change of the
// active scene, of the screen state and of the game's round, so that scripts and tests can
// follow a run from its log; and, when rules are given, plays the owner's part on the game's
// start screen unattended, through the game's catalogue row.
class PlayerAutopilot {
 public:
  // `game` may be null (a game without a row); `rules` empty for a hand at the screen.
  PlayerAutopilot(const common::GameRow* game, std::vector<int> rules)
      : _game(game), _rules(std::move(rules)) {}

  // Call after each frame, with the player's world current.
  void AfterFrame();

  // The lines it writes, for the readers of a log.
  static constexpr const char* kScenePrefix = "kestrona-player: scene ";
  static constexpr const char* kStatePrefix = "kestrona-player: state ";
  static constexpr const char* kQuestionPrefix = "kestrona-player: question ";

 private:
  const common::GameRow* _game;
  std::vector<int> _rules;
  bool _rulesApplied = false;
  std::string _scene;
  std::string _state;
  int _question = 0;
};
