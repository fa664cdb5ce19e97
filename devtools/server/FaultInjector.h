#pragma once
#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

enum class FaultKind {
  Delay,    // answer normally, but only after `delay`
  Reset,    // drop the connection with a TCP reset, no answer
  Timeout,  // never answer; close after `delay` (0: hold until the client gives up)
  Status,   // answer `status` with an "errors" body
};

struct FaultRule {
  // Matched against the request path without its query; '*' matches any run of characters,
  // so "*/general_game/commands" names that request of every session.
  std::string pattern = "*";
  std::string method;  // "GET", "POST", ...; empty matches every method
  FaultKind kind = FaultKind::Status;
  int count = 1;  // the next `count` matching requests
  std::chrono::milliseconds delay{0};
  unsigned status = 500;
};

struct FaultAction {
  FaultKind kind;
  std::chrono::milliseconds delay;
  unsigned status;
};

// Faults for tests to inject. Thread-safe: tests set rules from their own thread while the
// server's thread takes them.
class FaultInjector {
 public:
  void Add(FaultRule rule);
  void DelayNext(std::string pattern, int count, std::chrono::milliseconds delay);
  void ResetNext(std::string pattern, int count = 1);
  void TimeOutNext(std::string pattern, int count = 1,
                   std::chrono::milliseconds hold = std::chrono::milliseconds(0));
  void FailNext(std::string pattern, int count, unsigned status);
  // The next `count` WebSocket upgrades are answered with `status` instead of being accepted.
  void RefuseNextUpgrades(int count = 1, unsigned status = 503);
  // The next `count` frames to the user (0: anyone) on the channel (empty: any) are not sent.
  void DropNextPushes(int count = 1, int userId = 0, std::string channel = {});
  void Clear();

  // Whether any request rule or push drop is armed: without one, the server skips working out
  // what a rule would match.
  bool HasRequestFaults() const { return _requestRules.load(std::memory_order_acquire) > 0; }
  bool HasPushDrops() const { return _pushDropRules.load(std::memory_order_acquire) > 0; }

  std::optional<FaultAction> TakeRequestFault(std::string_view method, std::string_view path);
  std::optional<unsigned> TakeUpgradeRefusal();
  bool TakePushDrop(int userId, std::string_view channel);
  // How many faults have been applied so far.
  int Applied() const;

  static bool Matches(std::string_view pattern, std::string_view text);

 private:
  struct PushDrop {
    int count;
    int userId;
    std::string channel;
  };
  // Kept under the mutex, read without it.
  void Published();

  mutable std::mutex _mutex;
  std::atomic<std::size_t> _requestRules{0};
  std::atomic<std::size_t> _pushDropRules{0};
  std::vector<FaultRule> _rules;
  std::vector<PushDrop> _pushDrops;
  int _upgradeRefusals = 0;
  unsigned _upgradeStatus = 503;
  int _applied = 0;
};

}  // namespace devserver
