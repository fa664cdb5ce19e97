/*
 * Checks, parses, reads and prints JSON without throwing on bad outside input: the readers report
 * a missing or mistyped value as nullopt or null, so callers need no type checks of their own.
 */
#include "devtools/server/JsonUtil.h"

#include <limits>
#include <utility>

namespace devserver {

// Counts brackets only, in one pass without recursion; whether they match is left to the parser.
// For [{"a":"[["}] the depth peaks at 2, as the brackets inside the string are skipped.
bool JsonDepthWithin(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (inString) {
      // The character after a backslash is passed over, so an escaped quote does not end the
      // string.
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

std::optional<json> ParseBody(std::string_view text) {
  if (!JsonDepthWithin(text, kMaxJsonDepth)) return std::nullopt;
  // With exceptions off, malformed text yields a discarded value, tested next.
  json value = json::parse(text.begin(), text.end(), nullptr, false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

std::string Dump(const json& value) {
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

void AppendDump(std::string& out, const json& value) {
  // Writes straight into `out` without a temporary string. This uses the library's internal
  // namespace, so a library upgrade may break it; the arguments must keep matching those in Dump.
  nlohmann::detail::serializer<json> writer(nlohmann::detail::output_adapter<char>(out), ' ',
                                            json::error_handler_t::replace);
  writer.dump(value, false, false, 0);
}

std::optional<int32_t> AsInt32(const json& value) {
  // Tested first because is_number_integer is also true for unsigned values, and reading a huge
  // one as int64_t would wrap it negative. 2147483648 gives nullopt, as does 1.0, which is a
  // float.
  if (value.is_number_unsigned()) {
    auto v = value.get<uint64_t>();
    if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
    return static_cast<int32_t>(v);
  }
  if (value.is_number_integer()) {
    auto v = value.get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
      return std::nullopt;
    }
    return static_cast<int32_t>(v);
  }
  return std::nullopt;
}

std::optional<int32_t> IntMember(const json& object, std::string_view key) {
  if (!object.is_object()) return std::nullopt;
  auto it = object.find(key);
  if (it == object.end()) return std::nullopt;
  return AsInt32(*it);
}

std::optional<bool> BoolMember(const json& object, std::string_view key) {
  if (!object.is_object()) return std::nullopt;
  auto it = object.find(key);
  if (it == object.end() || !it->is_boolean()) return std::nullopt;
  return it->get<bool>();
}

const json* ObjectMember(const json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  if (it == object.end() || !it->is_object()) return nullptr;
  return &*it;
}

json* ObjectMember(json& object, std::string_view key) {
  // Casting const away is sound because the caller's object was passed as non-const.
  return const_cast<json*>(ObjectMember(std::as_const(object), key));
}

json ErrorBody(std::string_view message) {
  json errors = json::array();
  errors.push_back(std::string(message));
  return json{{"errors", std::move(errors)}};
}

}  // namespace devserver
