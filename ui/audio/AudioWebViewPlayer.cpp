/*
 * Has a local web page make the sounds: Init loads it into a hidden web view, and later calls
 * become script calls with one string argument. Only the sound's name reaches the page; volume,
 * pitch, time, loop and delay are ignored. Stopping, fading and volume changes are not overridden
 * and so keep the base class's empty bodies. Init has to come first, as Evaluate sends nothing
 * without a view.
 */
#include "ui/audio/AudioWebViewPlayer.h"

#include <cstdio>
#include <filesystem>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "frame/content/Resources.h"
#include "platform/device/DeviceServices.h"

namespace common {

std::string AudioWebViewPlayer::ScriptString(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    switch (c) {
      case '\'':
        out += "\\'";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '<':
        out += "\\x3c";
        break;  // keeps "</script>" out of inline pages
      default:
        // The cast keeps the bytes of UTF-8 text, negative where char is signed, from passing as
        // control characters. A tab, for example, becomes \x09.
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned char>(c));
          out += buf;
        } else {
          out += c;
        }
    }
  }
  return out + "'";
}

void AudioWebViewPlayer::Init() {
  WebViewObject* holder = _webViewObject.Get();
  // A repeated Init reuses the child object and its view, and only sets the callbacks, options and
  // page again.
  if (!holder) {
    holder =
        engine::GameObject::Create("AudioWebView", gameObject())->AddComponent<WebViewObject>();
    _webViewObject = holder;
  }
  if (!holder->View())
    holder->SetView(platform::DeviceServices::Of(world()).GetWebViews().Create());
  platform::WebView* view = holder->View();
  // Without a view the set-up ends here, and later calls find none and stay silent.
  if (!view) return;
  platform::WebView::Callbacks callbacks;
  callbacks.onMessage = [](const std::string& msg) {
    engine::Log::Info("CallFromJS[" + msg + "]");
  };
  callbacks.onError = [](const std::string& err) { engine::Log::Info("CallOnError[" + err + "]"); };
  platform::WebView::Options options;
  options.transparent = false;
  options.userAgent = "";
  view->Init(std::move(callbacks), options);
  std::filesystem::path page =
      std::filesystem::path(Resources::Root()) / "StreamingAssets" / std::string(kPageName);
  view->LoadURL("file://" + page.string());
  view->SetVisibility(false);
  view->SetMargins(0, 0, 0, 0);
}

// Only the argument is escaped; the function name enters the script as it stands, so pass a fixed
// one. "playBgm" with "title" gives playBgm('title').
void AudioWebViewPlayer::Evaluate(const std::string& function, const std::string& argument) {
  WebViewObject* holder = _webViewObject.Get();
  if (!holder || !holder->View()) return;
  holder->View()->EvaluateJS(function + "(" + ScriptString(argument) + ")");
}

int AudioWebViewPlayer::PlaySfx(const std::string& name, float, float, float) {
  Evaluate("playSfx", name);
  return 0;
}

void AudioWebViewPlayer::PlayBgm(const std::string& name, bool, float, float) {
  Evaluate("playBgm", name);
}

void AudioWebViewPlayer::SetBaseURL(const std::string& url) { Evaluate("setBaseUrl", url); }

}  // namespace common
