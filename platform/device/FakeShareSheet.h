#pragma once
#include <optional>
#include <vector>

#include "platform/device/ShareSheet.h"

namespace platform {

// A share sheet for tests: records each request; reports at once when told to, otherwise keeps
// the callback until the test reports (or never does).
class FakeShareSheet final : public ShareSheet {
 public:
  struct Call {
    ShareRequest request;
    std::function<void(const ShareResult&)> onResult;
  };
  void Share(const ShareRequest& request,
             std::function<void(const ShareResult&)> onResult) override {
    _calls.push_back(Call{request, std::move(onResult)});
    if (_autoResult) Report(_calls.size() - 1, *_autoResult);
  }
  void ReportAtOnce(ShareResult result) { _autoResult = std::move(result); }
  // Runs the callback of call `index` (once).
  void Report(size_t index, const ShareResult& result) {
    if (index >= _calls.size() || !_calls[index].onResult) return;
    auto cb = std::move(_calls[index].onResult);
    _calls[index].onResult = nullptr;
    cb(result);
  }
  const std::vector<Call>& Calls() const { return _calls; }

 private:
  std::vector<Call> _calls;
  std::optional<ShareResult> _autoResult;
};

}  // namespace platform
