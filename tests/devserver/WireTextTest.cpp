/*
 * Holds text that the server writes by hand against the same text made by a general library. HTTP
 * answers from AppendJsonResponse must match a serialised Beast response byte for byte, and
 * channel frames from Records::ChannelFrame must match the dump of an equivalent JSON tree. Each
 * test is a table of cases, with the case name printed on failure. A change to either writer has
 * to keep both sides equal, including header order and escaping.
 */
#include <gtest/gtest.h>

#include <boost/beast/http.hpp>
#include <sstream>

#include "devtools/server/JsonUtil.h"
#include "devtools/server/Records.h"
#include "devtools/server/WireRequest.h"

namespace devserver::testing {
namespace {

namespace http = boost::beast::http;
using Headers = std::vector<std::pair<std::string, std::string>>;

// What the server wrote before it wrote answers by hand: a Beast message, serialised.
std::string BeastText(unsigned status, unsigned version, bool keepAlive, const Headers& headers,
                      const std::string& body) {
  http::response<http::string_body> res(static_cast<http::status>(status), version);
  res.set(http::field::server, "kestrona-devserver");
  res.set(http::field::content_type, "application/json; charset=utf-8");
  // Set after the standard fields and by name without regard to case, so a later header replaces
  // an earlier one: "Allow: GET" followed by "allow: POST" leaves only POST.
  for (const auto& [name, value] : headers) res.set(name, value);
  // Depends on the version: HTTP/1.1 stays open unless told to close, while HTTP/1.0 needs an
  // explicit keep-alive, which is why the table has both versions with both choices.
  res.keep_alive(keepAlive);
  res.body() = body;
  // Must follow the body, because it works out Content-Length from it.
  res.prepare_payload();
  std::ostringstream text;
  text << res;
  return text.str();
}

TEST(WireText, AJsonAnswerIsTheTextBeastWritesForTheSameMessage) {
  struct Case {
    const char* name;
    unsigned status;
    unsigned version;
    bool keepAlive;
    Headers headers;
    std::string body;
  };
  const Case cases[] = {
      {"kept open", 200, 11, true, {}, R"({"ok":true})"},
      {"closed after", 200, 11, false, {}, "{}"},
      {"HTTP/1.0 kept open", 200, 10, true, {}, "{}"},
      {"HTTP/1.0 closed after", 404, 10, false, {}, R"({"errors":["unknown path"]})"},
      {"busy", 503, 11, true, {{"Retry-After", "1"}}, R"({"errors":["busy"]})"},
      {"two headers", 401, 11, false, {{"WWW-Authenticate", "Bearer"}, {"Allow", "GET"}}, "{}"},
      {"a header replaces its own kind", 200, 11, true, {{"content-type", "text/plain"}}, "x"},
      {"the same header twice", 405, 11, true, {{"Allow", "GET"}, {"allow", "POST"}}, "{}"},
      {"a status without a name", 299, 11, true, {}, "{}"},
      {"a large body", 200, 11, true, {}, std::string(70000, 'a')},
      {"an empty body", 500, 11, true, {}, ""},
  };
  for (const auto& c : cases) {
    // Text already in the buffer must survive, since the function appends and does not start
    // afresh.
    std::string text = "left alone|";
    AppendJsonResponse(text, c.status, c.version, c.keepAlive, c.headers, c.body);
    EXPECT_EQ(text, "left alone|" + BeastText(c.status, c.version, c.keepAlive, c.headers, c.body))
        << c.name;
  }
}

TEST(WireText, AChannelFrameIsTheDumpOfItsTree) {
  struct Case {
    const char* name;
    std::string channel;
    std::optional<nlohmann::json> message;
  };
  // The first two cases differ: no message leaves the key out, while a null message writes
  // "message":null. The object case lists "z" before "a" because nlohmann sorts the keys, and the
  // frame has to do the same.
  const Case cases[] = {
      {"no message", "Bench", std::nullopt},
      {"a null message", "Bench", nlohmann::json()},
      {"an object", "BuzzerQuizPressBuzzer", nlohmann::json{{"z", 1}, {"a", {1, 2.5, "x"}}}},
      {"text to escape", "Say \"hi\"\n", nlohmann::json("tab\there \\ \u00e9\u3042")},
      {"invalid UTF-8 in the message", "Bench", nlohmann::json("bad \xff\xfe end")},
      {"invalid UTF-8 in the channel", "Ch\xc3", nlohmann::json{{"k\xff", true}}},
      {"a large message", "Bench", nlohmann::json(std::string(5000, 'q'))},
  };
  for (const auto& c : cases) {
    nlohmann::json tree = {{"identifier", {{"channel", c.channel}}}};
    if (c.message) tree["message"] = *c.message;
    // A null pointer stands for no message, and a pointer to a null JSON value for a message that
    // is null.
    auto frame = Records::ChannelFrame(c.channel, c.message ? &*c.message : nullptr);
    // By default nlohmann's own dump throws on invalid UTF-8, so for those cases both sides have
    // to get through the bad bytes and write the same text for them.
    EXPECT_EQ(*frame, Dump(tree)) << c.name;
  }
}

}  // namespace
}  // namespace devserver::testing
