/*
 * Works out the help page's address from the current server, with a constant as fallback, and
 * passes web addresses to the host's web view.
 */
#include "games/quorvel/views/QVWebPages.h"

#include "engine/Log.h"
#include "frame/bridge/UnityMessageManagerWrapper.h"
#include "games/quorvel/data/Constants.h"
#include "server/NetworkManager.h"

namespace quorvel {

namespace {
constexpr const char* kHelpPath = "/pages/quorvel/help";

// Searching backwards from position 0 can match only at the start, so the rest of the text is not
// scanned.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }
}  // namespace

std::string QVWebPages::HelpUrl() {
  NetworkManager* net = NetworkManager::Instance();
  if (net && IsWebAddress(net->SERVER())) {
    // Works on a copy without trailing slashes, because kHelpPath begins with one.
    std::string server = net->SERVER();
    while (!server.empty() && server.back() == '/') server.pop_back();
    return server + kHelpPath;
  }
  return std::string(Constants::HELP_URL);
}

bool QVWebPages::IsWebAddress(const std::string& url) {
  // The sizes require at least one character after the scheme, and the comparison is
  // case-sensitive.
  return (StartsWith(url, "http://") && url.size() > 7) ||
         (StartsWith(url, "https://") && url.size() > 8);
}

void QVWebPages::Open(const std::string& url) {
  if (!IsWebAddress(url)) {
    engine::Log::Warning("quorvel: not a web page, not opened: " + url);
    return;
  }
  if (auto* bridge = UnityMessageManagerWrapper::Instance()) bridge->OpenWebView(url);
}

}  // namespace quorvel
