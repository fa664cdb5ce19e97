/*
 * Builds a small HTML page from path segments, escaping the text it inserts.
 */
#include "devtools/server/PlainPages.h"

namespace devserver {

// Works character by character, so the ampersands it adds are not escaped again: a<b becomes
// a&lt;b.
std::string PlainPages::EscapeHtml(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::optional<std::string> PlainPages::Page(const std::vector<std::string>& segments) {
  // Accepts one to six segments of 1 to 64 bytes each, which bounds the page size.
  if (segments.empty() || segments.size() > 6) return std::nullopt;
  std::string path;
  for (const auto& s : segments) {
    if (s.empty() || s.size() > 64) return std::nullopt;
    path += (path.empty() ? "" : " / ") + s;
  }
  // Segments "chess" and "help" give the title "chess" and the paragraph "chess / help".
  std::string title = EscapeHtml(segments[0]);
  return "<!doctype html>\n<html><head><meta charset=\"utf-8\"><title>" + title +
         "</title></head>\n<body><h1>" + title + "</h1><p>" + EscapeHtml(path) +
         "</p></body></html>\n";
}

}  // namespace devserver
