// scripts/soak end to end: stand-in players show that it fails a run whose player aborts or
// reports a sanitizer error and names the game; the real player and server pass the buzzer quiz.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "PlayerProcess.h"

namespace fs = std::filesystem;

namespace {

// The folder from which scripts/soak is reachable: the parent of the assets folder when the
// variable is set, otherwise the current folder.
fs::path SourceDir() {
  const char* assets = std::getenv("KESTRONA_ASSETS");
  return assets ? fs::path(assets).parent_path() : fs::current_path();
}

// The script's exit status, which stays -1 when it did not exit normally, and its standard output
// and error together.
struct SoakRun {
  int status = -1;
  std::string output;
};

// Test folders carry the process id: sanitized test processes may share everything else.
fs::path Folder(const std::string& name) {
  fs::path dir =
      fs::temp_directory_path() / ("kestrona-soak-" + name + "-" + std::to_string(::getpid()));
  // A leftover folder from an earlier process with the same id would mix old logs into this run.
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

void WriteScript(const fs::path& file, const std::string& text) {
  // The temporary stream closes at the end of this statement, so the script is completely written
  // before it is made executable and run.
  std::ofstream(file) << "#!/usr/bin/env bash\n" << text;
  fs::permissions(file, fs::perms::owner_all, fs::perm_options::replace);
}

// Runs the script through the shell and waits for it. The text in args is pasted in unchanged, so
// callers put their own quotes around paths, and no path may contain a single quote.
SoakRun Soak(const fs::path& dir, const std::string& args) {
  std::string command = "cd '" + SourceDir().string() + "' && scripts/soak --no-build --out '" +
                        (dir / "out").string() + "' " + args + " >'" + (dir / "soak.txt").string() +
                        "' 2>&1";
  SoakRun run;
  int raw = std::system(command.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream in(dir / "soak.txt");
  std::stringstream text;
  text << in.rdbuf();
  run.output = text.str();
  return run;
}

// A player that lists one game and then behaves as $FAKE_MODE says; a server that only says
// where it listens.
fs::path StandIns(const fs::path& dir) {
  // The case word is the mode, a colon and all arguments, so a pattern picks out one mode and one
  // game or seat. The patterns need --app and --player side by side, in that order. The "played"
  // pattern names no player, so both seats log the line. Except after the abort, the script goes
  // on to report its 60 frames and exits with 0.
  WriteScript(
      dir / "player",
      "[ \"$1\" = --list-apps ] && { printf 'fake_game\\t1\\nother_game\\t2\\n'; exit 0; }\n"
      "case \"$FAKE_MODE:$*\" in\n"
      "  abort:*'--app fake_game --player 2'*) kill -ABRT $$ ;;\n"
      "  sanitizer:*'--app fake_game --player 1'*) echo '==7==ERROR: AddressSanitizer: heap-use-after-free' ;;\n"
      "  played:*'--app martial'*) echo 'UpdateStatus roomProperties.Status:Go currentStatus:Standby' ;;\n"
      "esac\n"
      "echo 'kestrona-player: tapped 12 events in 60 frames'\n");
  // With exec, sleep takes over the shell's process, so ending the server by its process id leaves
  // no sleep behind.
  WriteScript(dir / "server",
              "echo 'listening on 127.0.0.1:9'\necho 'settings written'\nexec sleep 60\n");
  return dir;
}

TEST(SoakScript, FailsAndNamesTheGameOfAPlayerThatAbortsOrReportsASanitizerError) {
  struct Case {
    const char* mode;
    const char* reason;
  };
  // A shell reports death by a signal as 128 plus its number: SIGABRT is 6, hence 134. In the
  // sanitizer case the player still exits with 0, so only the text in its log can fail the run.
  for (const Case& c : {Case{"abort", "soak: fake_game FAIL: player 2: exited with status 134"},
                        Case{"sanitizer", "soak: fake_game FAIL: player 1: sanitizer report"}}) {
    fs::path dir = StandIns(Folder(c.mode));
    ::setenv("FAKE_MODE", c.mode, 1);
    SoakRun run = Soak(dir, "--seconds 2 --player-bin '" + (dir / "player").string() +
                                "' --server-bin '" + (dir / "server").string() + "'");
    ::unsetenv("FAKE_MODE");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
    // Every listed game is played, and the other one passes.
    EXPECT_NE(run.output.find("soak: other_game PASS (2 players"), std::string::npos) << run.output;
    EXPECT_TRUE(fs::exists(dir / "out" / "fake_game" / "player1.log"));
    // The checks above are all EXPECT, which do not leave the function, so the folder is removed
    // after a failed check too.
    fs::remove_all(dir);
  }
}

TEST(SoakScript, FailsAPlayerWhoseFramesFallShort) {
  fs::path dir = StandIns(Folder("short"));
  // The stand-in reports 60 frames: a run of three seconds needs 90.
  SoakRun run =
      Soak(dir, "--seconds 3 --games fake_game --player-bin '" + (dir / "player").string() +
                    "' --server-bin '" + (dir / "server").string() + "'");
  // No mode is set here, so the player exits normally and the frame count is the only thing wrong
  // with it.
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("soak: fake_game FAIL: player 1: frames stopped"), std::string::npos)
      << run.output;
  fs::remove_all(dir);
}

// The brawler's seats must have been taken into a round; running alone is not enough.
TEST(SoakScript, FailsABrawlerSeatThatNeverPlayedARound) {
  struct Case {
    const char* mode;
    const char* line;
  };
  for (const Case& c :
       {Case{"idle", "soak: martial FAIL: player 1: never played (no \"UpdateStatus "
                     "roomProperties.Status:Go\" in its log)"},
        Case{"played", "soak: martial PASS (2 players"}}) {
    fs::path dir = StandIns(Folder(c.mode));
    ::setenv("FAKE_MODE", c.mode, 1);
    SoakRun run = Soak(dir, "--seconds 2 --games martial --player-bin '" +
                                (dir / "player").string() + "' --server-bin '" +
                                (dir / "server").string() + "'");
    ::unsetenv("FAKE_MODE");
    EXPECT_EQ(run.status, std::string(c.mode) == "played" ? 0 : 1) << run.output;
    EXPECT_NE(run.output.find(c.line), std::string::npos) << run.output;
    fs::remove_all(dir);
  }
}

TEST(SoakScript, PassesTheBuzzerQuizWithTappingPlayers) {
  fs::path dir = Folder("buzzer");
  // The server is taken from the folder of the player, as both are built into apps.
  fs::path apps = fs::path(PlayerProcess::Executable()).parent_path();
  SoakRun run = Soak(dir, "--seconds 8 --games buzzer_quiz --player-bin '" +
                              (apps / "kestrona-player").string() + "' --server-bin '" +
                              (apps / "kestrona-server").string() + "'");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("soak: buzzer_quiz PASS (2 players, 8 s of game time"),
            std::string::npos)
      << run.output;
  std::ifstream counts(dir / "out" / "tap-counts.txt");
  std::string line;
  std::getline(counts, line);
  // rfind with position 0 tests for a prefix. A missing file leaves the line empty and fails here
  // as well.
  EXPECT_EQ(line.rfind("buzzer_quiz taps ", 0), 0u) << line;
  fs::remove_all(dir);
}

}  // namespace
