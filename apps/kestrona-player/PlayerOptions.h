#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frame/data/Constants.h"

// The desktop player's command line.
struct PlayerOptions {
  std::string server;    // empty: start the local game server in-process
  std::string settings;  // the local game server's settings file (its players' tokens)
  bool hosted = false;
  int app = 16;  // the buzzer quiz
  int player = 1;
  bool headless = false;
  double seconds = 0;  // 0: until the window closes (headless: 10)
  std::string screenshot;
  std::string scene;  // a test scene to open instead of the game
  std::string start;  // "", "owner" or "other": press the harness's start button unattended
  // When given, the seat plays unattended: the owner starts the game with these rules (the
  // buzzer quiz: questions, points to win), and a memory game seat takes its own turns.
  std::vector<int> rules;
  int width = 540;
  int height = 960;
  // The window's top-left corner on the desktop; negative: centred.
  int x = -1;
  int y = -1;
  // When given, the automatic tapper starts at once with this seed (soak runs).
  std::optional<uint32_t> tap;
  // The matching mode the run is launched in (martial: friend or versus); none: the host's or
  // the harness's default.
  std::optional<common::Constants::MatchingMode> matching;
  // The chat group whose room the player enters; empty: as ChatGroupOf says.
  std::string group;
  // Stop once the game's first state (its title loading) is current, printing how long
  // start-up took: for timing start-up from outside.
  bool exitAtFirstState = false;
  bool listApps = false;  // print the games whose scene is built, and stop
  bool help = false;
};

struct ParsedOptions {
  std::optional<PlayerOptions> options;
  std::string error;  // one line, when options is empty
};

ParsedOptions ParsePlayerOptions(const std::vector<std::string>& args);
// The application id of a game of the catalogue, by namespace name ("buzzer_quiz") or number;
// nullopt for neither.
std::optional<int> ParseApp(const std::string& text);
extern const char* const kPlayerUsage;
// The chat group every dummy player of the local game server belongs to.
inline constexpr const char* kPartyGroup = "Kestrona Party";
// The chat group the player enters: the one asked for, else in versus the versus group of its
// number (two players a group, as the local game server seeds them), else the party group.
std::string ChatGroupOf(const PlayerOptions& options);
