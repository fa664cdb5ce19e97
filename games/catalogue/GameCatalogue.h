#pragma once
// The game catalogue: one row per game. Start-up registers every row's scenes and loads the
// row's first scene for its application id; the desktop player finds a game by id or
// namespace name (`--app buzzer_quiz`) and plays its owner's part unattended through the row;
// the local game server serves the rules registered under the row's id. Adding a game is its
// own folders and one row in GameCatalogue.cpp:
//
//   {ApplicationID::BuzzerQuiz, "buzzer_quiz", SceneType::BuzzerQuiz, "BuzzerQuizScene",
//    &buzzer_quiz::RegisterScenes, &buzzer_quiz::PlayUnattended, &buzzer_quiz::Progress},
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include "frame/data/Constants.h"
#include "frame/scenes/SceneType.h"

namespace common {

struct GameRow {
  Constants::ApplicationID appId = Constants::ApplicationID::None;
  std::string_view name;  // the game's namespace name
  SceneType firstScene = SceneType::None;
  std::string_view sceneName;  // what the first scene's type loads
  void (*registerScenes)() = nullptr;
  // The owner's part on the start screen, for the desktop player without anybody at the
  // screen: called after each frame with the command line's rules; true once it has played.
  bool (*playUnattended)(const std::vector<int>& rules) = nullptr;
  // The round or question the game is in, for the player's log; null when it has none.
  int (*progress)() = nullptr;
};

class GameCatalogue {
 public:
  static const std::deque<GameRow>& Rows();
  static const GameRow* Find(Constants::ApplicationID appId);
  static const GameRow* Find(std::string_view name);
  // A row of a game the catalogue does not list (a test's own game); a known id is kept.
  static void Add(const GameRow& row);
  // Registers the scenes of every row and puts their first scenes in the scene table.
  static void RegisterScenes();
};

}  // namespace common
