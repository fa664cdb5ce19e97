#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace devserver {

using nlohmann::json;

// Deepest nesting a request body may have; deeper input is refused before it is parsed, so that
// printing or copying it can never exhaust the stack.
inline constexpr int kMaxJsonDepth = 64;

// Parses a request body. Malformed text, or nesting deeper than kMaxJsonDepth, gives nullopt.
std::optional<json> ParseBody(std::string_view text);
// True when brackets outside strings nest no deeper than maxDepth.
bool JsonDepthWithin(std::string_view text, int maxDepth);
// Compact text; invalid UTF-8 in strings is replaced instead of throwing.
std::string Dump(const json& value);
// Dump, appended to `out`.
void AppendDump(std::string& out, const json& value);
// An int32 member: only integer numbers within range count.
std::optional<int32_t> IntMember(const json& object, std::string_view key);
std::optional<int32_t> AsInt32(const json& value);
// A bool member, only when it is a JSON boolean.
std::optional<bool> BoolMember(const json& object, std::string_view key);
// The object member `key`, or null when absent or not an object.
const json* ObjectMember(const json& object, std::string_view key);
json* ObjectMember(json& object, std::string_view key);
// The body of every refusal: {"errors":[message]}.
json ErrorBody(std::string_view message);

}  // namespace devserver
