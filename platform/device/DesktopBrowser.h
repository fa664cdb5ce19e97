#pragma once
#include <string>
#include <vector>

#include "platform/device/Browser.h"

namespace platform {

// Desktop browser: records and logs the address it would open.
class DesktopBrowser final : public Browser {
 public:
  void OpenURL(const std::string& url) override;
  const std::vector<std::string>& Opened() const { return _opened; }

 private:
  std::vector<std::string> _opened;
};

}  // namespace platform
