#pragma once
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "platform/device/WebView.h"

namespace devtools {

// Opens an in-app web view over the lower part of the screen on the page of the setting and
// calls the page's script from a button; the page's messages and errors are logged.
class WebViewAudio : public engine::Behaviour {
 public:
  static constexpr const char* kScript = "test('abcdef')";
  static constexpr int kBottomMargin = 100;
  std::string _url;  // the setting's page unless the scene sets one

  void OnClick();
  platform::WebView* View() const { return _webView.get(); }
  static void Register();

 protected:
  void Start() override;
  void OnDestroy() override { _webView.reset(); }

 private:
  std::unique_ptr<platform::WebView> _webView;
};

}  // namespace devtools
