/*
 * Turns requests and replies into marked JSON texts and reads them back. The formatters fill an
 * ordered object, because the default JSON type would sort the members by name, and then share one
 * step that adds the marker. Parse checks the marker, the JSON and the members in that order and
 * reports the first check that fails.
 */
#include "platform/bridge/HostProtocol.h"

#include <limits>

namespace platform {

namespace {
std::string WithMarker(const nlohmann::ordered_json& body) {
  std::string out(HostProtocol::kMarker);
  // An indent of -1 gives compact output on one line. The replace handler writes U+FFFD for
  // invalid UTF-8, where the default handler would throw.
  out += body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  return out;
}

nlohmann::ordered_json Ordered(const nlohmann::json& value) {
  return nlohmann::ordered_json(value);
}
}  // namespace

std::string HostProtocol::Format(int32_t id, std::string_view seq, std::string_view name,
                                 const nlohmann::json& data) {
  nlohmann::ordered_json body = nlohmann::ordered_json::object();
  body["id"] = id;
  body["seq"] = std::string(seq);
  body["name"] = std::string(name);
  body["data"] = data.is_null() ? nlohmann::ordered_json(nullptr) : Ordered(data);
  return WithMarker(body);
}

std::string HostProtocol::FormatReply(int32_t id, std::string_view name,
                                      std::string_view replyText) {
  // The reply becomes a JSON string, not nested JSON: {"a":1} travels as "{\"a\":1}", so the
  // reader has to parse data once more.
  return FormatReplyValue(id, name, nlohmann::json(std::string(replyText)));
}

std::string HostProtocol::FormatReplyValue(int32_t id, std::string_view name,
                                           const nlohmann::json& data) {
  nlohmann::ordered_json body = nlohmann::ordered_json::object();
  body["id"] = id;
  body["seq"] = std::string(kSeqEnd);
  body["name"] = std::string(name);
  body["data"] = Ordered(data);
  return WithMarker(body);
}

std::optional<HostMessage> HostProtocol::Parse(std::string_view text, ParseError* error) {
  auto fail = [&](ParseError e) -> std::optional<HostMessage> {
    if (error) *error = e;
    return std::nullopt;
  };
  if (!HasMarker(text)) return fail(ParseError::NoMarker);
  std::string_view body = text.substr(kMarker.size());
  // The last argument turns exceptions off; bad JSON comes back as a discarded value instead.
  nlohmann::json v = nlohmann::json::parse(body.begin(), body.end(), nullptr, false);
  if (v.is_discarded() || !v.is_object()) return fail(ParseError::Malformed);

  auto id = v.find("id");
  auto seq = v.find("seq");
  auto name = v.find("name");
  if (id == v.end() || seq == v.end() || name == v.end()) return fail(ParseError::MissingMember);
  if (!seq->is_string()) return fail(ParseError::MissingMember);
  int64_t idValue = 0;
  // The range is tested in 64 bits before narrowing: 2147483648 is refused here, where a cast to
  // int32_t would make it negative. A number written as 1.0 is a float and falls through to the
  // last branch.
  if (id->is_number_unsigned()) {
    uint64_t u = id->get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
      return fail(ParseError::MissingMember);
    idValue = static_cast<int64_t>(u);
  } else if (id->is_number_integer()) {
    idValue = id->get<int64_t>();
    if (idValue < std::numeric_limits<int32_t>::min() ||
        idValue > std::numeric_limits<int32_t>::max())
      return fail(ParseError::MissingMember);
  } else {
    return fail(ParseError::MissingMember);
  }

  HostMessage m;
  m.id = static_cast<int32_t>(idValue);
  m.seq = seq->get<std::string>();
  m.name = std::move(*name);
  auto data = v.find("data");
  if (data != v.end()) {
    // Lets a caller tell "data": null from a message without the member, as both leave data null.
    m.hasData = true;
    m.data = std::move(*data);
  }
  if (error) *error = ParseError::None;
  return m;
}

}  // namespace platform
