#pragma once
#include <string>

namespace quorvel {

// The pages the game opens in the host's web view.
class QVWebPages {
 public:
  // The help page of the game server the client talks to; HELP_URL without one.
  static std::string HelpUrl();
  // Only http and https addresses are handed to the host; anything else is logged and dropped.
  static bool IsWebAddress(const std::string& url);
  static void Open(const std::string& url);
};

}  // namespace quorvel
