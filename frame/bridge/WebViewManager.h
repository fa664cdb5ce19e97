#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "frame/util/SimpleRect.h"
#include "frame/scenes/SingletonMonoBehaviour.h"
#include "frame/bridge/WebViewObject.h"

// In-app web views over the game, placed by a rectangle in design pixels, with a header and an
// input shield while a view is open. Pages may ask for an address to be opened in the system
// browser ("openurl=<address>"). Resident in "ManagerScene".
class WebViewManager : public SingletonMonoBehaviour<WebViewManager> {
 public:
  static constexpr std::string_view COMMAND_OPEN_URL = "openurl";
  static constexpr int32_t DefaultScreenWidth = 1080;
  static constexpr int32_t DefaultScreenHeight = 1920;

  // Builds one web view's object under the manager's object (the scene's template).
  std::function<engine::GameObject*(engine::GameObject* parent)> _webviewObject;
  engine::Ref<engine::GameObject> _headerRoot;
  engine::Ref<engine::GameObject> _shield;
  // The word-chain game's help page (a setting of the build).
  std::string _loomLetHelpURL = "https://kestrona.example/help/loomlet/";
  // The handle of the page OpenLoomLetPage opened; -1 when none.
  int32_t handle = -1;

  int32_t OpenURL(const std::string& srcUrl, std::optional<SimpleRect> rect = std::nullopt);
  int32_t OpenHTML(const std::string& html, std::optional<SimpleRect> rect,
                   const std::string& baseUrl);
  void OpenLoomLetPage();
  void OnClickClose();

  // Each does nothing for a handle without a view.
  void Show(int32_t h);
  void Hide(int32_t h);
  void Close(int32_t h);
  void GoBack(int32_t h);
  void GoForward(int32_t h);
  void Reload(int32_t h);
  void SetMargins(int32_t h, int left, int top, int right, int bottom);
  void SetScreenResolution(int32_t width, int32_t height);

  platform::WebView* ViewOf(int32_t h) const;
  size_t OpenCount() const { return _webViewObjectDict.size(); }

  // A page's message: "command=value", split at the first "=" so that a query string in the
  // value survives. Only http and https addresses reach the browser.
  void OnPageMessage(const std::string& msg);
  static bool IsWebAddress(std::string_view url);

 protected:
  void Start() override;

 private:
  int32_t preOpen(std::optional<SimpleRect> rect);
  void init(int32_t h);
  void updateMargines(int32_t h);
  void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);

  std::map<int32_t, engine::Ref<WebViewObject>> _webViewObjectDict;
  int32_t _screenWidth = 0;
  int32_t _screenHeight = 0;
  SimpleRect _sizeRect{DefaultScreenWidth, DefaultScreenHeight, 0, 0};
};
