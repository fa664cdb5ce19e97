/*
 * Stands in for the browser in tests: it opens nothing and keeps the requested URLs in call order.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/device/Browser.h"

namespace platform {

class FakeBrowser final : public Browser {
 public:
  void OpenURL(const std::string& url) override { _opened.push_back(url); }
  const std::vector<std::string>& Opened() const { return _opened; }

 private:
  std::vector<std::string> _opened;
};

}  // namespace platform
