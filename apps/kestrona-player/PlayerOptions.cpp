/*
 * Turns the command line into a set of player options or a single error message. The parser walks
 * the arguments once, storing each value after checking its form and range, and stops at the first
 * bad one. Rules that involve two options are checked after the walk, so the order on the command
 * line does not matter. Games are looked up in the catalogue by name or id, and a further function
 * derives the chat group from the finished options.
 */
#include "PlayerOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>

#include "devtools/server/SeedState.h"
#include "games/catalogue/GameCatalogue.h"

// Plain text that the parser does not read: a new option needs its line here and its handling in
// ParsePlayerOptions.
const char* const kPlayerUsage =
    "usage: kestrona-player [options]\n"
    "Plays one mini-game as a host would embed it. By default it starts the local game server\n"
    "in-process, takes the stand-alone road through the harness as dummy player 1 and opens a\n"
    "window.\n"
    "  --server URL       use the game server at URL (http://...) instead of starting one\n"
    "  --settings FILE    the local game server's settings file with its players' tokens\n"
    "                     (default $KESTRONA_DEVSERVER_SETTINGS or\n"
    "                     ~/.local/share/kestrona-games/devserver-settings.json)\n"
    "  --hosted           the hosted road: a stand-in host answers the host's requests\n"
    "  --app ID|NAME      the mini-game, by id (16) or namespace name (buzzer_quiz); default 16\n"
    "  --player N         the dummy player, from 1; default 1\n"
    "  --start owner|other  press the harness's start button unattended, as the session's owner\n"
    "                     or as another player once the room has a session\n"
    "  --rules Q,S        play unattended: as the owner, start the buzzer quiz with Q questions\n"
    "                     and a winning score of S (values the rule screen offers); every seat\n"
    "                     of the memory game takes its turns (with --start or --hosted); games\n"
    "                     that need one value take --rules N; martial takes SEED[,POINTS[,SECONDS]]\n"
    "                     (a versus match to POINTS, plays of SECONDS)\n"
    "  --matching MODE    friend or versus: the matching mode of the launch (martial)\n"
    "  --group NAME       the chat group whose room the player enters; default the party\n"
    "                     group of every player, with --matching versus the versus group of\n"
    "                     the player (players 1 and 2, players 3 and 4)\n"
    "  --scene NAME       open a test scene (RLTTest: the roulette's wheel, test_vfx, ...)\n"
    "                     instead of a game; test_websocket, test_spd_state and\n"
    "                     matching_test open after the harness's hand-over, in the session\n"
    "                     of --app (with --start), the others need no server\n"
    "  --headless         no window: run on the software renderer\n"
    "  --seconds S        stop after S seconds of game time (headless default 10); SIGINT or\n"
    "                     SIGTERM also end the run, with its screenshot\n"
    "  --screenshot FILE  write the last frame as PNG when the run ends\n"
    "  --size WxH         window or picture size in pixels; default 540x960\n"
    "  --position X,Y     the window's top-left corner on the desktop; default centred\n"
    "  --tap SEED         start the automatic tapper as the game opens, its gestures drawn\n"
    "                     from SEED (soak runs); it taps until the run ends\n"
    "  --exit-at-first-state  stop as soon as the game's first state is current and print\n"
    "                     the milliseconds since the player started\n"
    "  --list-apps        print the games whose scene is built (name and id), one a line\n"
    "  --help             this text\n";

namespace {
// The whole text must be one decimal number within min and max. "12x" fails because the end is not
// reached, an empty text or " 5" because from_chars finds no digits at the start, and a number too
// large for long through `ec`.
std::optional<long> Integer(const std::string& text, long min, long max) {
  long value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max)
    return std::nullopt;
  return value;
}

// Leaves the options empty, so a caller sees either options or a message, never half-read options.
ParsedOptions Fail(std::string message) { return ParsedOptions{std::nullopt, std::move(message)}; }
}  // namespace

// Tries the text as a name first and then as a number from 1 to 1000. An id counts only when the
// catalogue has a row for it, so the result is the id of a known game.
std::optional<int> ParseApp(const std::string& text) {
  if (const common::GameRow* row = common::GameCatalogue::Find(text))
    return static_cast<int>(row->appId);
  auto id = Integer(text, 1, 1000);
  if (!id) return std::nullopt;
  if (common::GameCatalogue::Find(static_cast<common::Constants::ApplicationID>(*id)))
    return static_cast<int>(*id);
  return std::nullopt;
}

ParsedOptions ParsePlayerOptions(const std::vector<std::string>& args) {
  PlayerOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      o.help = true;
      // Reading goes on after a flag, so --help followed by an unknown option still ends in an
      // error.
      continue;
    }
    if (arg == "--hosted") {
      o.hosted = true;
      continue;
    }
    if (arg == "--headless") {
      o.headless = true;
      continue;
    }
    if (arg == "--exit-at-first-state") {
      o.exitAtFirstState = true;
      continue;
    }
    if (arg == "--list-apps") {
      o.listApps = true;
      continue;
    }
    // Known names are settled before the value is fetched, so a mistyped last option is reported
    // as unknown and not as lacking a value. A name added here needs a branch below as well: one
    // without would end in the last branch and be read as a size.
    bool takesValue = arg == "--server" || arg == "--settings" || arg == "--app" ||
                      arg == "--player" || arg == "--seconds" || arg == "--screenshot" ||
                      arg == "--start" || arg == "--size" || arg == "--rules" || arg == "--scene" ||
                      arg == "--position" || arg == "--tap" || arg == "--matching" ||
                      arg == "--group";
    if (!takesValue) return Fail("unknown option " + arg);
    if (i + 1 >= args.size()) return Fail(arg + " needs a value");
    // Taken as it stands, even if it looks like an option: "--app --headless" looks for a game
    // called "--headless" and fails.
    const std::string& value = args[++i];
    if (arg == "--server") {
      // Searching backwards from position 0 can match only at the very start, which makes this a
      // prefix test.
      if (value.rfind("http://", 0) != 0 && value.rfind("https://", 0) != 0)
        return Fail("bad server URL " + value + " (http:// or https://)");
      o.server = value;
      while (!o.server.empty() && o.server.back() == '/') o.server.pop_back();
    } else if (arg == "--settings") {
      if (value.empty()) return Fail("--settings needs a file");
      o.settings = value;
    } else if (arg == "--scene") {
      if (value.empty()) return Fail("--scene needs a name");
      o.scene = value;
    } else if (arg == "--group") {
      if (value.empty()) return Fail("--group needs a name");
      o.group = value;
    } else if (arg == "--matching") {
      if (value == "friend")
        o.matching = common::Constants::MatchingMode::Friend;
      else if (value == "versus")
        o.matching = common::Constants::MatchingMode::Versus;
      else
        return Fail("bad matching mode " + value + " (friend or versus)");
    } else if (arg == "--app") {
      auto app = ParseApp(value);
      if (!app) return Fail("unknown app " + value);
      o.app = *app;
    } else if (arg == "--player") {
      auto n = Integer(value, 1, 64);
      if (!n) return Fail("bad player number " + value);
      o.player = static_cast<int>(*n);
    } else if (arg == "--seconds") {
      char* end = nullptr;
      double s = std::strtod(value.c_str(), &end);
      // strtod also accepts "inf" and "nan", hence the test for a finite value, and it stops
      // quietly at trailing text, hence the test of `end`. The upper limit is one day.
      if (value.empty() || *end != '\0' || !std::isfinite(s) || s <= 0 || s > 86400)
        return Fail("bad seconds " + value);
      o.seconds = s;
    } else if (arg == "--screenshot") {
      if (value.empty()) return Fail("--screenshot needs a file");
      o.screenshot = value;
    } else if (arg == "--rules") {
      // One to three values, as the game's unattended play reads them.
      o.rules.clear();
      bool good = true;
      // Steps from comma to comma. For "20,5" the first round reads 20 and moves to position 3;
      // the second finds no comma, reads 5 and leaves. "20," fails, because the part after the
      // comma is empty.
      for (size_t at = 0; good; at = value.find(',', at) + 1) {
        const size_t end = value.find(',', at);
        auto v = Integer(value.substr(at, end == std::string::npos ? std::string::npos : end - at),
                         1, 1000);
        // Looks at the count before adding, so a fourth value makes the whole list bad.
        good = v.has_value() && o.rules.size() < 3;
        if (good) o.rules.push_back(static_cast<int>(*v));
        if (end == std::string::npos) break;
      }
      if (!good) return Fail("bad rules " + value + " (QUESTIONS,SCORE or one value)");
    } else if (arg == "--position") {
      // Splits at the first comma; in "10,20,30" the second part is "20,30", which Integer
      // refuses. Negative positions are refused by the range.
      auto comma = value.find(',');
      auto x =
          comma == std::string::npos ? std::nullopt : Integer(value.substr(0, comma), 0, 65535);
      auto y =
          comma == std::string::npos ? std::nullopt : Integer(value.substr(comma + 1), 0, 65535);
      if (!x || !y) return Fail("bad position " + value + " (X,Y)");
      o.x = static_cast<int>(*x);
      o.y = static_cast<int>(*y);
    } else if (arg == "--tap") {
      // The range is that of 32 unsigned bits, so the cast below loses nothing.
      auto seed = Integer(value, 0, 4294967295L);
      if (!seed) return Fail("bad tap seed " + value + " (0 to 4294967295)");
      o.tap = static_cast<uint32_t>(*seed);
    } else if (arg == "--start") {
      if (value != "owner" && value != "other") return Fail("bad --start " + value);
      o.start = value;
    } else {
      // The remaining option is --size. "540x960" splits at position 3 into 540 and 960, and both
      // sides must lie between 64 and 8192.
      auto x = value.find('x');
      auto w = x == std::string::npos ? std::nullopt : Integer(value.substr(0, x), 64, 8192);
      auto h = x == std::string::npos ? std::nullopt : Integer(value.substr(x + 1), 64, 8192);
      if (!w || !h) return Fail("bad size " + value + " (WxH)");
      o.width = static_cast<int>(*w);
      o.height = static_cast<int>(*h);
    }
  }
  // Tested after the loop, when both options are known, whichever came first.
  if (o.hosted && !o.start.empty()) return Fail("--start needs the stand-alone road");
  // Any seat may play unattended (the memory game's seats take their own turns); the owner
  // alone applies the rules to the rule screen.
  if (!o.rules.empty() && o.start.empty() && !o.hosted)
    return Fail("--rules needs --start or --hosted");
  return ParsedOptions{o, {}};
}

// An explicit group name wins over the matching mode. In versus mode the integer division pairs
// the players: 1 and 2 give group 1, 3 and 4 give group 2. Players from 5 on, and other modes, get
// the party group.
std::string ChatGroupOf(const PlayerOptions& options) {
  if (!options.group.empty()) return options.group;
  if (options.matching == common::Constants::MatchingMode::Versus && options.player <= 4)
    return devserver::VersusGroupName((options.player + 1) / 2);
  return kPartyGroup;
}
