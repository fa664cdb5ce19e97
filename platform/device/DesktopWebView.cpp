/*
 * Turns each web view call into a short text that Record logs and appends to a list, so the list
 * shows the calls in order.
 */
#include "platform/device/DesktopWebView.h"

#include "engine/Log.h"

namespace platform {

void DesktopWebView::Record(std::string action) {
  // Logged before the move below, which gives the text away.
  engine::Log::Info("web view: " + action);
  _actions.push_back(std::move(action));
}

void DesktopWebView::Init(Callbacks callbacks, const Options& options) {
  _callbacks = std::move(callbacks);
  Record("init");
}
void DesktopWebView::LoadURL(const std::string& url) { Record("load " + url); }
void DesktopWebView::LoadHTML(const std::string& html, const std::string& baseUrl) {
  // Only the length of the page is recorded: "<p>" counts as 3 bytes.
  Record("load html (" + std::to_string(html.size()) + " bytes) base " + baseUrl);
}
// The script's text is left out, so different scripts leave identical entries.
void DesktopWebView::EvaluateJS(const std::string& script) { Record("evaluate script"); }
void DesktopWebView::SetVisibility(bool visible) { Record(visible ? "show" : "hide"); }
void DesktopWebView::SetMargins(int left, int top, int right, int bottom) {
  Record("margins " + std::to_string(left) + " " + std::to_string(top) + " " +
         std::to_string(right) + " " + std::to_string(bottom));
}
void DesktopWebView::GoBack() { Record("back"); }
void DesktopWebView::GoForward() { Record("forward"); }
void DesktopWebView::Reload() { Record("reload"); }

}  // namespace platform
