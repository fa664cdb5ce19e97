#pragma once
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The desktop player executable run as a child process for end-to-end tests, its output going
// to a log file. The process is always ended: Stop asks it to finish (SIGTERM, which writes its
// screenshot), and the destructor kills whatever still runs.
class PlayerProcess {
 public:
  // The kestrona-player built next to this test executable.
  static std::string Executable();

  PlayerProcess(const std::vector<std::string>& args, std::string logFile);
  ~PlayerProcess();
  PlayerProcess(const PlayerProcess&) = delete;
  PlayerProcess& operator=(const PlayerProcess&) = delete;

  bool Started() const { return _pid > 0; }
  std::string Log() const;
  bool Logged(std::string_view part) const { return Log().find(part) != std::string::npos; }
  // Ends the run with SIGTERM and waits for it; the exit status, or -1 when it had to be
  // killed or did not exit normally.
  int Stop(std::chrono::seconds patience = std::chrono::seconds(60));
  // Waits for the process to end on its own; the exit status, or -1 as above.
  int Wait(std::chrono::seconds patience = std::chrono::seconds(120));

 private:
  int Reap(std::chrono::seconds patience);

  pid_t _pid = -1;
  std::string _logFile;
  int _status = -1;
};

// Polls `pred` until it holds or `limit` of real time has passed: the players run at their own
// pace, so the limit only keeps a broken run from hanging the test.
bool WaitFor(const std::function<bool()>& pred,
             std::chrono::seconds limit = std::chrono::seconds(240));
