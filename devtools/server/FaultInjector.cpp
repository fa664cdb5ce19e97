/*
 * Holds armed faults and hands them out one at a time, a successful Take call using up one count
 * of the first entry that fits. Request rules, push drops and upgrade refusals are kept apart
 * under one mutex. When either list changes, Published copies the sizes to atomics, which lets the
 * server test for armed faults without locking.
 */
#include "devtools/server/FaultInjector.h"

namespace devserver {

bool FaultInjector::Matches(std::string_view pattern, std::string_view text) {
  // Iterative glob with '*' only; backtracks to the last star.
  std::size_t p = 0, t = 0, star = std::string_view::npos, mark = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = t;
    } else if (p < pattern.size() && pattern[p] == text[t]) {
      ++p;
      ++t;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      t = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

void FaultInjector::Add(FaultRule rule) {
  // A stored rule fires before its count is lowered, so a count of 0 would still apply once.
  if (rule.count <= 0) return;
  std::lock_guard lock(_mutex);
  _rules.push_back(std::move(rule));
  Published();
}

// Call with the mutex held after changing either list; a stale zero would make the server pass
// over an armed rule.
void FaultInjector::Published() {
  _requestRules.store(_rules.size(), std::memory_order_release);
  _pushDropRules.store(_pushDrops.size(), std::memory_order_release);
}

void FaultInjector::DelayNext(std::string pattern, int count, std::chrono::milliseconds delay) {
  Add({std::move(pattern), {}, FaultKind::Delay, count, delay, 0});
}

void FaultInjector::ResetNext(std::string pattern, int count) {
  Add({std::move(pattern), {}, FaultKind::Reset, count, {}, 0});
}

void FaultInjector::TimeOutNext(std::string pattern, int count, std::chrono::milliseconds hold) {
  Add({std::move(pattern), {}, FaultKind::Timeout, count, hold, 0});
}

void FaultInjector::FailNext(std::string pattern, int count, unsigned status) {
  Add({std::move(pattern), {}, FaultKind::Status, count, {}, status});
}

void FaultInjector::RefuseNextUpgrades(int count, unsigned status) {
  std::lock_guard lock(_mutex);
  // Counts add up but the latest status serves them all: 2 with 503, then 1 with 401, makes three
  // refusals with 401.
  _upgradeRefusals += count > 0 ? count : 0;
  _upgradeStatus = status;
}

void FaultInjector::DropNextPushes(int count, int userId, std::string channel) {
  if (count <= 0) return;
  std::lock_guard lock(_mutex);
  _pushDrops.push_back({count, userId, std::move(channel)});
  Published();
}

void FaultInjector::Clear() {
  std::lock_guard lock(_mutex);
  _rules.clear();
  _pushDrops.clear();
  _upgradeRefusals = 0;
  Published();
}

std::optional<FaultAction> FaultInjector::TakeRequestFault(std::string_view method,
                                                           std::string_view path) {
  std::lock_guard lock(_mutex);
  for (auto it = _rules.begin(); it != _rules.end(); ++it) {
    if (!it->method.empty() && it->method != method) continue;
    if (!Matches(it->pattern, path)) continue;
    // Copied first, because erasing the spent rule invalidates the iterator. Later rules that also
    // match keep their counts for later requests.
    FaultAction action{it->kind, it->delay, it->status};
    if (--it->count <= 0) _rules.erase(it);
    ++_applied;
    Published();
    return action;
  }
  return std::nullopt;
}

std::optional<unsigned> FaultInjector::TakeUpgradeRefusal() {
  std::lock_guard lock(_mutex);
  if (_upgradeRefusals <= 0) return std::nullopt;
  --_upgradeRefusals;
  ++_applied;
  return _upgradeStatus;
}

bool FaultInjector::TakePushDrop(int userId, std::string_view channel) {
  std::lock_guard lock(_mutex);
  for (auto it = _pushDrops.begin(); it != _pushDrops.end(); ++it) {
    if (it->userId != 0 && it->userId != userId) continue;
    if (!it->channel.empty() && it->channel != channel) continue;
    if (--it->count <= 0) _pushDrops.erase(it);
    ++_applied;
    Published();
    return true;
  }
  return false;
}

int FaultInjector::Applied() const {
  std::lock_guard lock(_mutex);
  return _applied;
}

}  // namespace devserver
