#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// One message of the host request protocol, as read from the wire.
struct HostMessage {
  int32_t id = 0;
  std::string seq;
  nlohmann::json name;  // a reply's name is not read; kept for logs and hosts
  bool hasData = false;
  nlohmann::json data;  // null when "data" is null or absent (see hasData)
};

// The wire form shared by the player and whatever plays the host: a fixed marker followed by
// the text of one JSON object with "id", "seq", "name" and "data", in this order.
class HostProtocol {
 public:
  static constexpr std::string_view kMarker = "@kestrona@";
  static constexpr std::string_view kSeqStart = "start";
  static constexpr std::string_view kSeqEnd = "end";
  // The identifier of the host's unload notification (a native message, not a request).
  static constexpr std::string_view kUnloadIdentifier = "unload";

  enum class ParseError { None, NoMarker, Malformed, MissingMember };

  static bool HasMarker(std::string_view text) { return text.substr(0, kMarker.size()) == kMarker; }

  // A request text: marker + {"id", "seq", "name", "data"}.
  static std::string Format(int32_t id, std::string_view seq, std::string_view name,
                            const nlohmann::json& data);
  // A host reply: seq "end" and the reply's JSON text carried as a JSON string.
  static std::string FormatReply(int32_t id, std::string_view name, std::string_view replyText);
  // A host reply whose "data" is any value (null, a number, ...); hosts that misbehave.
  static std::string FormatReplyValue(int32_t id, std::string_view name,
                                      const nlohmann::json& data);

  // Only the leading marker is removed: a marker inside the JSON text is part of its content.
  // Fails for a text without the marker, malformed JSON, anything but an object, or an object
  // without an int32 "id", a string "seq" or a "name".
  static std::optional<HostMessage> Parse(std::string_view text, ParseError* error = nullptr);
};

}  // namespace platform
