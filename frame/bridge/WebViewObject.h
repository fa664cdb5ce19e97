#pragma once
#include <memory>

#include "engine/Behaviour.h"
#include "platform/device/WebView.h"

// One in-app web view in the scene; the view goes with its object.
class WebViewObject : public engine::Behaviour {
 public:
  platform::WebView* View() const { return _view.get(); }
  void SetView(std::unique_ptr<platform::WebView> view) { _view = std::move(view); }

 protected:
  void OnDestroy() override { _view.reset(); }

 private:
  std::unique_ptr<platform::WebView> _view;
};
