#pragma once
#include <boost/beast/http/verb.hpp>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace devserver {

// One frame for the push sockets of some users.
struct Push {
  std::string channel;  // the channel or system type, for fault rules
  std::shared_ptr<const std::string> frame;
  std::vector<int> userIds;
  // A session update names its session: a newer one replaces it while it waits in a queue.
  int updateOfSession = 0;
};

// What the API needs of an HTTP request; built from the wire by ToApiRequest.
struct ApiRequest {
  boost::beast::http::verb method = boost::beast::http::verb::get;
  std::string target;  // path and query as sent
  std::string authorization;
  std::string deviceId;
  std::string body;
  // "Idempotency-Key": a resent request carries the key of its first send.
  std::string requestKey;
  // "Accept-Language" as sent; texts the server writes for people follow it.
  std::string acceptLanguage;
};

// A target split into decoded path segments and query pairs.
struct TargetParts {
  std::vector<std::string> segments;
  std::map<std::string, std::string> query;
};

struct ApiReply {
  unsigned status = 200;
  nlohmann::json body;
  std::vector<std::pair<std::string, std::string>> headers;
  std::vector<Push> pushes;
};

ApiReply ErrorReply(unsigned status, std::string_view message);

}  // namespace devserver
