/*
 * Opens a web view at start, loads the configured page into it and runs a fixed script there when
 * the button is clicked. Messages and errors from the page go to the log. The view belongs to the
 * component and is released with it; where none could be created, the button does nothing.
 */
#include "devtools/tools/testscenes/WebViewAudio.h"

#include "devtools/tools/testscenes/TestSceneKit.h"
#include "devtools/tools/testscenes/TestSceneSettings.h"
#include "devtools/tools/testscenes/TestScenes.h"
#include "engine/Log.h"
#include "platform/device/DeviceServices.h"

namespace devtools {

namespace {

void BuildScene(engine::Scene& scene) {
  using namespace testscenes;
  engine::GameObject* canvas = Stage(scene, "WebViewAudio", "Web view");
  auto* test = canvas->AddComponent<WebViewAudio>();
  // The hint is put together from the constants, so it follows a change of the asset path or the
  // script.
  Line(canvas, "Hint", {0, 600}, {960, 200}, 36)
      ->SetText(std::string("The page of \"") + TestSceneSettings::ResourcePath +
                "\" over the screen;\nthe button calls " + WebViewAudio::kScript);
  Button(canvas, "Evaluate", {0, -700}, test, [](WebViewAudio& t) { t.OnClick(); });
}

}  // namespace

void WebViewAudio::Register() {
  engine::SceneRegistry::Register(std::string(kWebViewAudioSceneName), BuildScene);
}

void WebViewAudio::Start() {
  engine::Log::Info("aaaaa");
  // A page set before Start takes precedence, and the setting is then not read.
  if (_url.empty()) _url = TestSceneSettings::Load().webViewTestPage;
  _webView = platform::DeviceServices::Of(world()).GetWebViews().Create();
  if (!_webView) return;
  platform::WebView::Callbacks callbacks;
  callbacks.onMessage = [](const std::string& msg) {
    engine::Log::Info("CallFromJS[" + msg + "]");
  };
  callbacks.onError = [](const std::string& msg) { engine::Log::Info("CallOnError[" + msg + "]"); };
  platform::WebView::Options options;
  options.transparent = false;
  // Init comes before the page is loaded, so that the callbacks are in place for messages the page
  // sends while loading.
  _webView->Init(std::move(callbacks), options);
  // Without a page the view is still shown, empty, and only a warning is logged.
  if (_url.empty())
    engine::Log::Warning(std::string("WebViewAudio: no page is set in ") +
                         TestSceneSettings::ResourcePath);
  else
    _webView->LoadURL(_url);
  _webView->SetVisibility(true);
  // Leaves a strip of kBottomMargin at the lower edge uncovered by the view.
  _webView->SetMargins(0, 0, 0, kBottomMargin);
}

void WebViewAudio::OnClick() {
  if (_webView) _webView->EvaluateJS(kScript);
}

}  // namespace devtools
