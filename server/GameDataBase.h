#pragma once
#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "frame/data/JsonRecord.h"

namespace common {

// Base of every game record the server owns and pushes: who is in the game and who is ready.
// Either list may be missing from a record. T is the derived record type itself; derived
// records declare their own members with COMMON_GAME_DATA_RECORD.
template <class T>
class GameDataBase {
 public:
  std::optional<std::vector<int32_t>> user_ids;
  std::optional<std::vector<int32_t>> ready_user_ids;

  // Both lists present and equal as sorted lists (same ids, same repeats).
  bool IsAllReadyUsers() const {
    if (!user_ids || !ready_user_ids) return false;
    auto a = *user_ids;
    auto b = *ready_user_ids;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
  }

  // The distinct ids of user_ids not in ready_user_ids, in order; {0} when a list is missing.
  std::vector<int32_t> NotReadyUsers() const {
    if (!user_ids || !ready_user_ids) return {0};
    std::vector<int32_t> out;
    for (int32_t id : *user_ids)
      if (!Contains(*ready_user_ids, id) && !Contains(out, id)) out.push_back(id);
    return out;
  }

  bool IsReadyUser(int32_t userID) const {
    return user_ids && ready_user_ids && Contains(*user_ids, userID) &&
           Contains(*ready_user_ids, userID);
  }

  // A record without user_ids has nobody in it, so everyone has left.
  bool IsLeaveUser(int32_t userID) const { return !user_ids || !Contains(*user_ids, userID); }

  std::string ToJson() const {
    nlohmann::json j = static_cast<const T&>(*this);
    return engine::json::Dump(j);
  }

  T DeepCloneByJsonUtility() const {
    nlohmann::json j = static_cast<const T&>(*this);
    T copy{};
    from_json(j, copy);
    return copy;
  }

  // The two lists' side of the mapping, for the derived records' to_json and from_json.
  template <class J>
  static void WriteBase(J& j, const GameDataBase& b) {
    if (b.user_ids) j["user_ids"] = *b.user_ids;
    if (b.ready_user_ids) j["ready_user_ids"] = *b.ready_user_ids;
  }
  template <class J>
  static void ReadBase(const J& j, GameDataBase& b) {
    ReadList(j, "user_ids", b.user_ids);
    ReadList(j, "ready_user_ids", b.ready_user_ids);
  }

 private:
  static bool Contains(const std::vector<int32_t>& v, int32_t id) {
    return std::find(v.begin(), v.end(), id) != v.end();
  }
  // An array of ids replaces the list; null removes it; any other value is refused.
  template <class J>
  static void ReadList(const J& j, const char* key, std::optional<std::vector<int32_t>>& out) {
    if (!j.is_object()) return;
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_null()) {
      out.reset();
      return;
    }
    std::vector<int32_t> ids;
    if (JsonRecord::ReadValue(*it, ids)) out = std::move(ids);
  }
};

}  // namespace common

#define COMMON_GAME_DATA_WRITE_MEMBER(m) JsonRecord::Write(j, #m, t.m);
#define COMMON_GAME_DATA_READ_MEMBER(m) JsonRecord::Read(j, #m, t.m);

// Declares to_json and from_json of a record derived from common::GameDataBase<Type>, with
// the two lists first and then the record's own members (their names are the JSON keys).
// Reading keeps every field whose member is absent or of another type.
#define COMMON_GAME_DATA_RECORD(Type, ...)                                                 \
  template <class J, std::enable_if_t<nlohmann::detail::is_basic_json<J>::value, int> = 0> \
  void to_json(J& j, const Type& t) {                                                      \
    j = J::object();                                                                       \
    ::common::GameDataBase<Type>::WriteBase(j, t);                                         \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(COMMON_GAME_DATA_WRITE_MEMBER, __VA_ARGS__))  \
  }                                                                                        \
  template <class J, std::enable_if_t<nlohmann::detail::is_basic_json<J>::value, int> = 0> \
  void from_json(const J& j, Type& t) {                                                    \
    ::common::GameDataBase<Type>::ReadBase(j, t);                                          \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(COMMON_GAME_DATA_READ_MEMBER, __VA_ARGS__))   \
  }
