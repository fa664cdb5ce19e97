/*
 * Wraps nlohmann's parser and member access so that malformed text, missing members and wrong
 * types give an empty result or the caller's fallback instead of an exception.
 */
#include "engine/Json.h"

namespace engine::json {

std::optional<json> Parse(std::string_view text) {
  json v = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (v.is_discarded()) return std::nullopt;
  return v;
}

json ParseObject(std::string_view text) {
  auto v = Parse(text);
  if (!v || !v->is_object()) return json::object();
  return std::move(*v);
}

std::string Dump(const json& value) {
  // An indent of -1 keeps the text on one line. Invalid UTF-8 is replaced, where the default
  // handler would throw.
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// The result points into `obj`, so it must not be used after that value is changed or destroyed.
const json* GetMember(const json& obj, std::string_view key) {
  if (!obj.is_object()) return nullptr;
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

int64_t GetInt(const json& obj, std::string_view key, int64_t fallback) {
  const json* m = GetMember(obj, key);
  if (!m) return fallback;
  if (m->is_number_integer()) return m->get<int64_t>();
  if (m->is_number_float()) {
    double d = m->get<double>();
    // The limits lie just inside the int64_t range, which keeps the cast defined. NaN fails both
    // tests and gives the fallback; 2.9 becomes 2.
    if (d >= -9.2e18 && d <= 9.2e18) return static_cast<int64_t>(d);
  }
  return fallback;
}

double GetNumber(const json& obj, std::string_view key, double fallback) {
  const json* m = GetMember(obj, key);
  return (m && m->is_number()) ? m->get<double>() : fallback;
}

bool GetBool(const json& obj, std::string_view key, bool fallback) {
  const json* m = GetMember(obj, key);
  return (m && m->is_boolean()) ? m->get<bool>() : fallback;
}

std::string GetString(const json& obj, std::string_view key, std::string fallback) {
  const json* m = GetMember(obj, key);
  return (m && m->is_string()) ? m->get<std::string>() : fallback;
}

}  // namespace engine::json
