#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/realtime/RoomValue.h"

namespace roomserver {

// A lobby's SQL-like room filter over lobby-listed int properties, e.g. "C0 = 2 AND C1 = 22".
// The grammar is fixed: comparisons of a key with an integer (= <> < > <= >=), joined by AND
// and OR (AND binds tighter) and grouped by parentheses. Nothing else parses; it is never
// handed to a database.
class RoomFilter {
 public:
  static constexpr size_t kMaxLength = 512;
  static constexpr int kMaxDepth = 8;
  static constexpr size_t kMaxKeyLength = 32;

  // None for anything outside the grammar; an empty or blank text matches every room.
  static std::optional<RoomFilter> Parse(std::string_view text);

  // A comparison with a key the room does not list, or whose value is no int or byte, is false.
  bool Matches(const platform::RoomProperties& lobbyProperties) const;

  struct Node {
    enum class Kind { Compare, And, Or } kind = Kind::Compare;
    std::string key;
    enum class Op { Eq, Ne, Lt, Gt, Le, Ge } op = Op::Eq;
    int64_t value = 0;
    std::vector<Node> children;
  };

 private:
  std::optional<Node> _root;  // none: matches everything
};

}  // namespace roomserver
