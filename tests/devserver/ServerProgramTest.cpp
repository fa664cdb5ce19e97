/*
 * Runs the built server program as a child process and judges it from outside, by its output, its
 * exit status and one HTTP request. Spawn starts it with both output streams on pipes, ReadLine or
 * ReadAll takes what it prints, and Wait collects the status and closes the pipes, so each started
 * child needs one Wait at the end. The tests skip themselves when the program is not found
 * relative to the working directory.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/DevServerTestClient.h"

extern char** environ;

namespace devserver::testing {
namespace {

// The program, as ctest runs it from the build folder.
const char* const kProgram = "apps/kestrona-server";

// The read ends of the child's stdout and stderr, owned by the holder until Wait closes them. A
// pid of -1 means that nothing was started.
struct Child {
  pid_t pid = -1;
  int out = -1;
  int err = -1;
};

Child Spawn(const std::vector<std::string>& args) {
  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, err[0]);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(kProgram));
  // The pointers borrow from args, which outlives the spawn call; the list must end in a null
  // pointer.
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  Child child;
  if (posix_spawn(&child.pid, kProgram, &actions, nullptr, argv.data(), environ) != 0)
    child.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  // The parent has to drop its copies of the write ends, or ReadAll would wait for an end of file
  // that cannot come while they are open.
  close(out[1]);
  close(err[1]);
  child.out = out[0];
  child.err = err[0];
  return child;
}

// Reads byte by byte so that nothing after the newline is taken from the pipe; at end of file it
// returns what it has.
std::string ReadLine(int fd) {
  std::string line;
  char c;
  while (read(fd, &c, 1) == 1 && c != '\n') line.push_back(c);
  return line;
}

std::string ReadAll(int fd) {
  std::string text;
  char buf[256];
  ssize_t n;
  while ((n = read(fd, buf, sizeof buf)) > 0) text.append(buf, static_cast<std::size_t>(n));
  return text;
}

// The pipes stay open until the child has ended, so late output does not hit a closed pipe. Death
// by a signal gives -1, which tells a child killed by SIGTERM from one that handled it and
// returned 0.
int Wait(Child& child) {
  int status = 0;
  waitpid(child.pid, &status, 0);
  close(child.out);
  close(child.err);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ServerProgram, PrintsItsPortServesAndStopsOnSigterm) {
  if (!std::filesystem::exists(kProgram)) GTEST_SKIP() << "the program is not built";
  Child child = Spawn({"--port", "0", "--players", "2"});
  ASSERT_GT(child.pid, 0);
  std::string first = ReadLine(child.out);
  const std::string prefix = "listening on 127.0.0.1:";
  ASSERT_EQ(first.rfind(prefix, 0), 0u) << first;
  int port = std::stoi(first.substr(prefix.size()));
  ASSERT_GT(port, 0);
  DevServerTestClient client(static_cast<uint16_t>(port));
  // Any HTTP answer proves that the program serves; 401 is the one for a request without a player.
  auto refused = client.Get("/websocket_endpoint");
  EXPECT_EQ(refused.status, 401u);
  kill(child.pid, SIGTERM);
  EXPECT_EQ(Wait(child), 0);
}

TEST(ServerProgram, RefusesBadOptionsWithOneLineAndStatusTwo) {
  if (!std::filesystem::exists(kProgram)) GTEST_SKIP() << "the program is not built";
  for (std::vector<std::string> args : {std::vector<std::string>{"--bogus"},
                                        {"--port"},
                                        {"--port", "70000"},
                                        {"--players", "x"},
                                        {"--throttle", "-1"}}) {
    Child child = Spawn(args);
    ASSERT_GT(child.pid, 0);
    // This returns when the child closes its stderr, at the latest when it exits, so the output is
    // drained before Wait.
    std::string err = ReadAll(child.err);
    EXPECT_EQ(Wait(child), 2) << args[0];
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
  Child help = Spawn({"--help"});
  std::string text = ReadAll(help.out);
  EXPECT_EQ(Wait(help), 0);
  EXPECT_NE(text.find("--port"), std::string::npos);
}

}  // namespace
}  // namespace devserver::testing
