#pragma once
#include <functional>
#include <memory>
#include <string>

namespace platform {

// One in-app web view placed over the player.
class WebView {
 public:
  struct Callbacks {
    std::function<void(const std::string&)> onMessage;  // a message from the page's script
    std::function<void(const std::string&)> onError;
  };
  struct Options {
    bool transparent = false;
    std::string userAgent;
    bool preferNewEngine = true;  // where the platform offers two engines
  };
  virtual ~WebView() = default;
  virtual void Init(Callbacks callbacks, const Options& options) = 0;
  virtual void LoadURL(const std::string& url) = 0;
  virtual void LoadHTML(const std::string& html, const std::string& baseUrl) = 0;
  virtual void EvaluateJS(const std::string& script) = 0;
  virtual void SetVisibility(bool visible) = 0;
  // Margins in screen pixels from the screen's edges.
  virtual void SetMargins(int left, int top, int right, int bottom) = 0;
  virtual void GoBack() = 0;
  virtual void GoForward() = 0;
  virtual void Reload() = 0;
};

class WebViewFactory {
 public:
  virtual ~WebViewFactory() = default;
  virtual std::unique_ptr<WebView> Create() = 0;
};

}  // namespace platform
