#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine::json {

using nlohmann::json;

// Parses leniently: malformed text or anything but an object gives an empty object.
json ParseObject(std::string_view text);
// Parses any JSON value; malformed text gives std::nullopt.
std::optional<json> Parse(std::string_view text);
// Compact text of a value.
std::string Dump(const json& value);

// Maps a JSON value onto a record whose type has nlohmann's from_json (defined with
// NLOHMANN_DEFINE_TYPE_*_WITH_DEFAULT, so absent members keep their defaults). A member of the
// wrong type makes it return false and leaves `out` as it was.
template <class T>
bool TryGet(const json& value, T& out) {
  try {
    T tmp = out;
    nlohmann::from_json(value, tmp);
    out = std::move(tmp);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Merges into an existing record: only members present in `value` replace fields.
template <class T>
bool TryMerge(const json& value, T& inout) {
  if (!value.is_object()) return false;
  try {
    json current = inout;
    current.merge_patch(value);
    T tmp = inout;
    nlohmann::from_json(current, tmp);
    inout = std::move(tmp);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

template <class T>
std::optional<T> TryParse(std::string_view text) {
  auto v = Parse(text);
  if (!v) return std::nullopt;
  T out{};
  if (!TryGet(*v, out)) return std::nullopt;
  return out;
}

// Typed member reads that never throw.
int64_t GetInt(const json& obj, std::string_view key, int64_t fallback = 0);
double GetNumber(const json& obj, std::string_view key, double fallback = 0);
bool GetBool(const json& obj, std::string_view key, bool fallback = false);
std::string GetString(const json& obj, std::string_view key, std::string fallback = "");
const json* GetMember(const json& obj, std::string_view key);

}  // namespace engine::json
