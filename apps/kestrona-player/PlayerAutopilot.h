#pragma once
#include <cstdint>
#include <optional>
#include <string>

// Watches a player instance once per frame for the desktop player: logs each change of the
// active scene, of the screen state and of the buzzer quiz's question, so that scripts and
// tests can follow a run from its log; and, when rules are given, plays the owner's part on
// the buzzer quiz's rule screen unattended.
class PlayerAutopilot {
 public:
  struct Rules {
    int32_t numberOfQuestions = 0;
    int32_t endScore = 0;
  };
  explicit PlayerAutopilot(std::optional<Rules> rules = std::nullopt) : _rules(rules) {}

  // Call after each frame, with the player's world current.
  void AfterFrame();

  // The lines it writes, for the readers of a log.
  static constexpr const char* kScenePrefix = "kestrona-player: scene ";
  static constexpr const char* kStatePrefix = "kestrona-player: state ";
  static constexpr const char* kQuestionPrefix = "kestrona-player: question ";
  static constexpr const char* kRulesPrefix = "kestrona-player: rules ";

 private:
  void ApplyRules();

  static constexpr int kFramesBeforeRules = 30;

  std::optional<Rules> _rules;
  bool _rulesApplied = false;
  int _framesOnRules = 0;
  std::string _scene;
  std::string _state;
  int32_t _question = 0;
};
