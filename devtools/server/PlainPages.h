#pragma once
#include <optional>
#include <string>
#include <vector>

namespace devserver {

// The plain web pages the games link to ("/pages/<game>/<page>/..."): help, shared results and
// summaries. The local server has no content for them, so each is a short HTML page naming
// what it stands for.
class PlainPages {
 public:
  // The page for the segments after "pages"; none for an empty or unsafe path.
  static std::optional<std::string> Page(const std::vector<std::string>& segments);
  static std::string EscapeHtml(const std::string& text);
};

}  // namespace devserver
