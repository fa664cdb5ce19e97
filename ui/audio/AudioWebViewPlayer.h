#pragma once
#include <string>
#include <string_view>

#include "engine/Object.h"
#include "frame/bridge/WebViewObject.h"
#include "ui/audio/AudioPlayerBase.h"

namespace common {

// Plays sounds through a hidden local page ("audioplayer.html") that plays them in script.
class AudioWebViewPlayer : public AudioPlayerBase {
 public:
  static constexpr std::string_view kPageName = "audioplayer.html";

  void Init() override;
  int PlaySfx(const std::string& name, float volume, float pitch, float time) override;
  void PlayBgm(const std::string& name, bool loop, float volume, float delay) override;
  // Tells the page where its sound files lie.
  void SetBaseURL(const std::string& url);

  WebViewObject* WebView() const { return _webViewObject.Get(); }
  // The text as a single-quoted script string: quotes, backslashes and line breaks escaped, so a
  // name can never end the call and run script of its own.
  static std::string ScriptString(std::string_view text);

 private:
  void Evaluate(const std::string& function, const std::string& argument);

  engine::Ref<WebViewObject> _webViewObject;
};

}  // namespace common
