/*
 * Creates web views that display nothing and write each call into a record shared by the view and
 * its factory. A test reads the records in creation order through Views and uses them to play page
 * messages and errors back into the callbacks given to Init. Destroying a view marks its record
 * dead and drops the callbacks, while the history stays readable.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/device/WebView.h"

namespace platform {

// Web views for tests. Each view's record outlives the view, so a test can read what a closed
// view did; while the view lives the test can play its page's messages and errors.
class FakeWebViewFactory final : public WebViewFactory {
 public:
  struct Record {
    bool alive = true;
    bool visible = false;
    std::vector<std::string>
        actions;  // "init", "load <url>", "html <base>", "show", "margins l t r b", ...
    std::string lastUrl;
    int margins[4] = {0, 0, 0, 0};
    WebView::Callbacks callbacks;
    WebView::Options options;
    void PageMessage(const std::string& msg) const {
      // Does nothing before Init has supplied a callback or after the view has been destroyed.
      if (alive && callbacks.onMessage) callbacks.onMessage(msg);
    }
    void PageError(const std::string& msg) const {
      if (alive && callbacks.onError) callbacks.onError(msg);
    }
  };

  std::unique_ptr<WebView> Create() override {
    // The factory and the view each hold the record, so it survives whichever goes first.
    auto record = std::make_shared<Record>();
    _records.push_back(record);
    return std::make_unique<View>(record);
  }
  const std::vector<std::shared_ptr<Record>>& Views() const { return _records; }

 private:
  class View final : public WebView {
   public:
    explicit View(std::shared_ptr<Record> r) : _r(std::move(r)) {}
    ~View() override {
      _r->alive = false;
      // The record lives on in the factory, so without this step it would keep alive whatever the
      // callbacks captured.
      _r->callbacks = {};
    }
    void Init(Callbacks callbacks, const Options& options) override {
      _r->callbacks = std::move(callbacks);
      _r->options = options;
      _r->actions.push_back("init");
    }
    void LoadURL(const std::string& url) override {
      _r->lastUrl = url;
      _r->actions.push_back("load " + url);
    }
    void LoadHTML(const std::string& html, const std::string& baseUrl) override {
      // Only the base URL is kept. The HTML text itself is not recorded, so a test cannot check it
      // here.
      _r->lastUrl = baseUrl;
      _r->actions.push_back("html " + baseUrl);
    }
    void EvaluateJS(const std::string& script) override { _r->actions.push_back("js " + script); }
    void SetVisibility(bool visible) override {
      _r->visible = visible;
      _r->actions.push_back(visible ? "show" : "hide");
    }
    void SetMargins(int left, int top, int right, int bottom) override {
      int m[4] = {left, top, right, bottom};
      for (int i = 0; i < 4; ++i) _r->margins[i] = m[i];
      _r->actions.push_back("margins " + std::to_string(left) + " " + std::to_string(top) + " " +
                            std::to_string(right) + " " + std::to_string(bottom));
    }
    void GoBack() override { _r->actions.push_back("back"); }
    void GoForward() override { _r->actions.push_back("forward"); }
    void Reload() override { _r->actions.push_back("reload"); }

   private:
    std::shared_ptr<Record> _r;
  };

  std::vector<std::shared_ptr<Record>> _records;
};

}  // namespace platform
