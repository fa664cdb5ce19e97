#pragma once
#include <string>
#include <vector>

#include "platform/device/WebView.h"

namespace platform {

// Desktop web view: there is no browser engine in the player, so it logs and records what it
// would show.
class DesktopWebView final : public WebView {
 public:
  void Init(Callbacks callbacks, const Options& options) override;
  void LoadURL(const std::string& url) override;
  void LoadHTML(const std::string& html, const std::string& baseUrl) override;
  void EvaluateJS(const std::string& script) override;
  void SetVisibility(bool visible) override;
  void SetMargins(int left, int top, int right, int bottom) override;
  void GoBack() override;
  void GoForward() override;
  void Reload() override;
  const std::vector<std::string>& Actions() const { return _actions; }

 private:
  void Record(std::string action);
  Callbacks _callbacks;
  std::vector<std::string> _actions;
};

class DesktopWebViewFactory final : public WebViewFactory {
 public:
  std::unique_ptr<WebView> Create() override { return std::make_unique<DesktopWebView>(); }
};

}  // namespace platform
