#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>

#include "engine/text/TextLayout.h"

namespace engine::text {

// Remembers finished layouts by their text and settings, so that a label that does not
// change is not shaped again. Least recently used entries go first.
class TextLayoutCache {
 public:
  static TextLayoutCache& Instance();  // process-wide, beside the glyph atlas its quads point into

  struct Stats {
    uint64_t hits = 0, misses = 0;
    size_t entries = 0;
  };

  const TextLayoutResult* Find(const std::string& key);
  void Store(const std::string& key, const TextLayoutResult& result);
  void SetEnabled(bool on);  // off: every call lays the text out again (benchmarks, tests)
  bool Enabled() const { return _enabled; }
  void SetCapacity(size_t entries);
  Stats GetStats() const;
  void Clear();

  static std::string KeyOf(std::string_view text, const TextSettings& settings);
  static constexpr size_t kDefaultCapacity = 4096;

 private:
  using Order = std::list<std::string>;
  struct Entry {
    TextLayoutResult result;
    Order::iterator order;
  };
  std::unordered_map<std::string, Entry> _entries;
  Order _order;  // most recent first
  size_t _capacity = kDefaultCapacity;
  bool _enabled = true;
  uint64_t _hits = 0, _misses = 0;
};

// Drops every cached layout and every rasterised glyph (the fonts stay open).
void ClearTextCaches();

}  // namespace engine::text
