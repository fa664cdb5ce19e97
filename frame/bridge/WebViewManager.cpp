/*
 * Keeps a table from integer handles to web view objects and drives the platform views through it.
 * Opening a page first creates and registers the view, then initialises it, places it and shows
 * it, and only then loads the content. Placement scales a design rectangle to the screen and
 * converts it to four margins. The rectangle, the design size, the header and the shield are
 * shared by all views, so opening one view can affect the defaults of the next. Messages from a
 * page come back through a callback and may open the system browser.
 */
#include "frame/bridge/WebViewManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "platform/device/DeviceServices.h"

namespace {
// Replaces spaces only, so existing escapes are kept: "a b%20c" becomes "a%20b%20c".
std::string SpacesEscaped(std::string s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    if (c == ' ')
      out += "%20";
    else
      out += c;
  }
  return out;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return out;
}

// Cuts toward zero like the engine's float-to-int conversion, saturating instead of overflowing.
int CutToInt(float v) {
  // Converting NaN or an infinity to int is undefined, so both become 0.
  if (!std::isfinite(v)) return 0;
  // The largest int rounds up to 2^31 as a float, a value int cannot hold; hence the comparison
  // includes equality.
  if (v >= static_cast<float>(std::numeric_limits<int>::max()))
    return std::numeric_limits<int>::max();
  if (v <= static_cast<float>(std::numeric_limits<int>::min()))
    return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}
}  // namespace

void WebViewManager::Start() {
  _sizeRect = SimpleRect{DefaultScreenWidth, DefaultScreenHeight, 0, 0};
}

// Null for an unknown handle and also when the object behind a registered handle is gone. Such an
// entry keeps its handle occupied until Close erases it.
platform::WebView* WebViewManager::ViewOf(int32_t h) const {
  auto it = _webViewObjectDict.find(h);
  if (it == _webViewObjectDict.end()) return nullptr;
  WebViewObject* o = it->second.Get();
  return o ? o->View() : nullptr;
}

void WebViewManager::SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

int32_t WebViewManager::OpenURL(const std::string& srcUrl, std::optional<SimpleRect> rect) {
  int32_t h = preOpen(rect);
  std::string url = SpacesEscaped(srcUrl);
  if (platform::WebView* v = ViewOf(h)) v->LoadURL(url);
  engine::Log::Info("OpenURL:" + url);
  return h;
}

int32_t WebViewManager::OpenHTML(const std::string& html, std::optional<SimpleRect> rect,
                                 const std::string& baseUrl) {
  int32_t h = preOpen(rect);
  if (platform::WebView* v = ViewOf(h)) v->LoadHTML(html, SpacesEscaped(baseUrl));
  SetShown(_headerRoot, true);
  SetShown(_shield, true);
  return h;
}

void WebViewManager::OpenLoomLetPage() {
  handle = OpenURL(_loomLetHelpURL, SimpleRect{DefaultScreenWidth, DefaultScreenHeight, 0, 140});
}

void WebViewManager::OnClickClose() {
  // After the first click the handle is -1, so a second click does nothing.
  if (handle == -1) return;
  Close(handle);
  handle = -1;
}

int32_t WebViewManager::preOpen(std::optional<SimpleRect> rect) {
  // The lowest free handle: the number of open views + 1 while handles are contiguous, and never
  // a handle still in use.
  int32_t h = 1;
  while (_webViewObjectDict.count(h)) ++h;

  // The scene's factory is optional; when it is unset or returns null, a plain object is created
  // instead. A component or view that the object already carries is reused.
  engine::GameObject* object = _webviewObject ? _webviewObject(gameObject()) : nullptr;
  if (!object) object = engine::GameObject::Create("WebViewObject", gameObject());
  WebViewObject* view = object->GetComponent<WebViewObject>();
  if (!view) view = object->AddComponent<WebViewObject>();
  if (!view->View()) view->SetView(platform::DeviceServices::Of(world()).GetWebViews().Create());
  // Must come before init and updateMargines, which find the view through its handle.
  _webViewObjectDict[h] = engine::Ref<WebViewObject>(view);

  init(h);
  // The rectangle is remembered: a later open without one uses the last one given.
  if (rect) _sizeRect = *rect;
  updateMargines(h);
  if (platform::WebView* v = ViewOf(h)) v->SetVisibility(true);
  SetShown(_headerRoot, true);
  SetShown(_shield, true);
  return h;
}

void WebViewManager::init(int32_t h) {
  platform::WebView* v = ViewOf(h);
  if (!v) return;
  // The callback holds a reference that is checked on each message, so a message that arrives
  // after the manager is gone is dropped.
  engine::Ref<WebViewManager> self(this);
  platform::WebView::Callbacks callbacks;
  callbacks.onMessage = [self](const std::string& msg) {
    if (WebViewManager* m = self.Get()) m->OnPageMessage(msg);
  };
  callbacks.onError = [](const std::string& msg) { engine::Log::Info("CallOnError[" + msg + "]"); };
  platform::WebView::Options options;
  options.transparent = false;
  options.userAgent = "";
  options.preferNewEngine = true;
  v->Init(std::move(callbacks), options);
  // If either size is still 0, both are replaced by the defaults.
  if (_screenWidth == 0 || _screenHeight == 0) {
    _screenWidth = DefaultScreenWidth;
    _screenHeight = DefaultScreenHeight;
  }
}

void WebViewManager::OnPageMessage(const std::string& msg) {
  engine::Log::Info("CallFromJS[" + msg + "]");
  std::string command, value;
  // Without "=" the command stays empty, fails the test below and the message is only logged.
  if (size_t eq = msg.find('='); eq != std::string::npos) {
    command = msg.substr(0, eq);
    value = msg.substr(eq + 1);
  }
  engine::Log::Info("command" + command + " value" + value);
  // The command matches in any letter case and need only contain the word.
  if (Lower(command).find(COMMAND_OPEN_URL) == std::string::npos) return;
  if (!IsWebAddress(value)) {
    engine::Log::Warning("CallFromJS: not opened, not a web address: " + value);
    return;
  }
  platform::DeviceServices::Of(world()).GetBrowser().OpenURL(value);
}

bool WebViewManager::IsWebAddress(std::string_view url) {
  std::string lower = Lower(url);
  for (std::string_view scheme : {"http://", "https://"})
    if (lower.size() > scheme.size() && lower.compare(0, scheme.size(), scheme) == 0) return true;
  return false;
}

void WebViewManager::updateMargines(int32_t h) {
  platform::WebView* v = ViewOf(h);
  if (!v) return;
  const int screenWidth = engine::Screen::width();
  const int screenHeight = engine::Screen::height();
  // A design size of 0 would divide by zero: it means the default size.
  const int32_t designWidth = _screenWidth > 0 ? _screenWidth : DefaultScreenWidth;
  const int32_t designHeight = _screenHeight > 0 ? _screenHeight : DefaultScreenHeight;
  // With the default design size on a 540 x 960 screen both scales are 0.5. A rectangle of width
  // 1080, height 1780, x 0 and y 140 then gives left 0 and top 70, a right edge at 540 and a
  // bottom edge at 70 + 890 = 960, so the right and bottom margins are 0.
  const float sx = static_cast<float>(screenWidth) / static_cast<float>(designWidth);
  const float sy = static_cast<float>(screenHeight) / static_cast<float>(designHeight);
  const int left = CutToInt(sx * static_cast<float>(_sizeRect.x));
  const int top = CutToInt(sy * static_cast<float>(_sizeRect.y));
  // Summed in 64 bits, because two saturated int values can exceed the range of int.
  const int64_t right =
      static_cast<int64_t>(CutToInt(sx * static_cast<float>(_sizeRect.width))) + left;
  const int64_t bottom =
      static_cast<int64_t>(CutToInt(sy * static_cast<float>(_sizeRect.height))) + top;
  auto clampInt = [](int64_t x) {
    return static_cast<int>(
        std::clamp<int64_t>(x, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  };
  const int rightMargin = clampInt(screenWidth - right);
  const int bottomMargin = clampInt(screenHeight - bottom);
  v->SetMargins(left, top, rightMargin, bottomMargin);
  engine::Log::Info("WebView Update Margines " + std::to_string(screenWidth) + " " +
                    std::to_string(screenHeight) + " " + std::to_string(left) + " " +
                    std::to_string(top) + " " + std::to_string(rightMargin) + " " +
                    std::to_string(bottomMargin));
}

void WebViewManager::Show(int32_t h) {
  platform::WebView* v = ViewOf(h);
  if (!v) return;
  v->SetVisibility(true);
  SetShown(_headerRoot, true);
  SetShown(_shield, true);
}

void WebViewManager::Hide(int32_t h) {
  platform::WebView* v = ViewOf(h);
  if (!v) return;
  // The view stays registered, so Show can bring it back under the same handle.
  v->SetVisibility(false);
  SetShown(_headerRoot, false);
}

void WebViewManager::Close(int32_t h) {
  auto it = _webViewObjectDict.find(h);
  if (it == _webViewObjectDict.end()) return;
  if (WebViewObject* o = it->second.Get()) engine::Destroy(o->gameObject());
  // Erased even when the object is already gone, which frees the handle for preOpen to give out
  // again.
  _webViewObjectDict.erase(it);
  // Header and shield serve all views together, so they go only with the last one.
  if (_webViewObjectDict.empty()) {
    SetShown(_headerRoot, false);
    SetShown(_shield, false);
  }
}

void WebViewManager::GoBack(int32_t h) {
  if (platform::WebView* v = ViewOf(h)) v->GoBack();
}
void WebViewManager::GoForward(int32_t h) {
  if (platform::WebView* v = ViewOf(h)) v->GoForward();
}
void WebViewManager::Reload(int32_t h) {
  if (platform::WebView* v = ViewOf(h)) v->Reload();
}
void WebViewManager::SetMargins(int32_t h, int left, int top, int right, int bottom) {
  // These are final margins: they are not scaled, and the remembered rectangle is unchanged.
  if (platform::WebView* v = ViewOf(h)) v->SetMargins(left, top, right, bottom);
}

void WebViewManager::SetScreenResolution(int32_t width, int32_t height) {
  // Only stored here: open views keep their margins, and the new size counts from the next open.
  _screenWidth = width;
  _screenHeight = height;
}
