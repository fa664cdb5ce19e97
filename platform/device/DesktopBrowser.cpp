/*
 * Logs each URL and keeps it in call order, opening nothing.
 */
#include "platform/device/DesktopBrowser.h"

#include "engine/Log.h"

namespace platform {

void DesktopBrowser::OpenURL(const std::string& url) {
  engine::Log::Info("browser: open " + url);
  _opened.push_back(url);
}

}  // namespace platform
