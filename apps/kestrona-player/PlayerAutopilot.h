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
  // The unattended play of a seat: called after each frame with the rules, true once done.
  using Play = bool (*)(const std::vector<int>& rules);

  // `game` may be null (a game without a row); `rules` empty for a hand at the screen; `play`
  // stands in for the row's own unattended play (a game whose play lives in the dev tools).
  PlayerAutopilot(const common::GameRow* game, std::vector<int> rules, Play play = nullptr);

  // Call after each frame, with the player's world current.
  void AfterFrame();

  // The lines it writes, for the readers of a log.
  static constexpr const char* kScenePrefix = "kestrona-player: scene ";
  static constexpr const char* kStatePrefix = "kestrona-player: state ";
  static constexpr const char* kQuestionPrefix = "kestrona-player: question ";

 private:
  const common::GameRow* _game;
  std::vector<int> _rules;
  Play _play = nullptr;
  bool _rulesApplied = false;
  std::string _scene;
  std::string _state;
  int _question = 0;
};
