#pragma once
#include <string>

namespace platform {

// The system's browser, outside the app.
class Browser {
 public:
  virtual ~Browser() = default;
  virtual void OpenURL(const std::string& url) = 0;
};

}  // namespace platform
