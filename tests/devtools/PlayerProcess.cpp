/*
 * Runs the player executable as a child process whose output goes to a log file, and collects its
 * exit status. The constructor forks and executes the binary. Stop and Wait share Reap, which
 * polls for the end, stores the result in _status and sets _pid to -1, so that the destructor
 * kills only a child that has not been reaped. WaitFor is a separate polling loop on the same
 * steady clock.
 */
#include "PlayerProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

std::string PlayerProcess::Executable() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  // tests/devtools_tests -> apps/kestrona-player in the same build folder.
  return (self.parent_path().parent_path() / "apps" / "kestrona-player").string();
}

PlayerProcess::PlayerProcess(const std::vector<std::string>& args, std::string logFile)
    : _logFile(std::move(logFile)) {
  std::string exe = Executable();
  std::vector<std::string> argv = {exe};
  argv.insert(argv.end(), args.begin(), args.end());
  // These pointers borrow the characters held by argv, so argv must not change before execv. The
  // list has to end with a null pointer.
  std::vector<char*> raw;
  for (auto& a : argv) raw.push_back(a.data());
  raw.push_back(nullptr);
  _pid = ::fork();
  if (_pid == 0) {
    int fd = ::open(_logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // When the log cannot be opened, the child runs on with the output it inherited.
    if (fd >= 0) {
      ::dup2(fd, 1);
      ::dup2(fd, 2);
      ::close(fd);
    }
    ::execv(exe.c_str(), raw.data());
    ::_exit(127);
  }
}

PlayerProcess::~PlayerProcess() {
  if (_pid <= 0) return;
  ::kill(_pid, SIGKILL);
  ::waitpid(_pid, nullptr, 0);
}

std::string PlayerProcess::Log() const {
  std::ifstream in(_logFile, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

int PlayerProcess::Stop(std::chrono::seconds patience) {
  if (_pid > 0) ::kill(_pid, SIGTERM);
  return Reap(patience);
}

int PlayerProcess::Wait(std::chrono::seconds patience) { return Reap(patience); }

int PlayerProcess::Reap(std::chrono::seconds patience) {
  // A repeated call returns the stored status; a reaped id must not be waited for again.
  if (_pid <= 0) return _status;
  auto deadline = std::chrono::steady_clock::now() + patience;
  int status = 0;
  while (true) {
    pid_t done = ::waitpid(_pid, &status, WNOHANG);
    if (done == _pid) break;
    // A failed waitpid is treated like a timeout: both give -1.
    if (done < 0 || std::chrono::steady_clock::now() > deadline) {
      ::kill(_pid, SIGKILL);
      ::waitpid(_pid, nullptr, 0);
      _pid = -1;
      return _status = -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  _pid = -1;
  return _status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool WaitFor(const std::function<bool()>& pred, std::chrono::seconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (!pred()) {
    // The condition is tested before the deadline, so it runs at least once even with a zero
    // limit.
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}
