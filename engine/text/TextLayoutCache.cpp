/*
 * Keeps finished layouts in a hash map, with a list of keys ordered by last use. Callers build a
 * key with KeyOf, ask Find, and after a miss pass the new layout to Store. Each map entry holds an
 * iterator to its list node, so map and list must change together. Find also drops entries whose
 * atlas epoch is out of date.
 */
#include "engine/text/TextLayoutCache.h"

#include <cstring>

#include "engine/text/GlyphAtlas.h"

namespace engine::text {

namespace {
// Appends the raw bytes of v, so T must be trivially copyable and without padding, whose bytes
// could differ between equal values.
template <class T>
void Put(std::string& key, const T& v) {
  char bytes[sizeof(T)];
  std::memcpy(bytes, &v, sizeof(T));
  key.append(bytes, sizeof(T));
}
void PutColor(std::string& key, const Color& c) {
  Put(key, c.r), Put(key, c.g), Put(key, c.b), Put(key, c.a);
}
}  // namespace

TextLayoutCache& TextLayoutCache::Instance() {
  static TextLayoutCache cache;
  return cache;
}

// Each setting that affects the layout must be added here, or labels differing only in it would
// share a result. Fields go in one by one to keep struct padding out.
std::string TextLayoutCache::KeyOf(std::string_view text, const TextSettings& s) {
  std::string key;
  key.reserve(text.size() + s.font.size() + 128);
  // The length prefix marks where the text ends: text "ab" with font "c" cannot give the same key
  // as "a" with "bc".
  Put(key, text.size());
  key.append(text);
  Put(key, s.font.size());
  key.append(s.font);
  Put(key, s.fontSize);
  PutColor(key, s.color);
  Put(key, s.bold);
  Put(key, static_cast<int>(s.hAlign));
  Put(key, static_cast<int>(s.vAlign));
  Put(key, s.lineSpacing);
  Put(key, s.characterSpacing);
  Put(key, s.wrap);
  Put(key, static_cast<int>(s.overflow));
  Put(key, s.richText);
  Put(key, s.autoSize);
  Put(key, s.minSize);
  Put(key, s.maxSize);
  Put(key, s.maxVisibleCharacters);
  Put(key, s.extents.x);
  Put(key, s.extents.y);
  Put(key, s.style.outlineWidth);
  PutColor(key, s.style.outlineColor);
  Put(key, s.style.shadow);
  Put(key, s.style.shadowOffset.x);
  Put(key, s.style.shadowOffset.y);
  PutColor(key, s.style.shadowColor);
  return key;
}

const TextLayoutResult* TextLayoutCache::Find(const std::string& key) {
  if (!_enabled) return nullptr;
  auto it = _entries.find(key);
  if (it != _entries.end() && it->second.result.atlasEpoch != GlyphAtlas::Instance().Epoch()) {
    // Laid out before the atlas emptied a page: its quads may show other glyphs.
    _order.erase(it->second.order);
    _entries.erase(it);
    it = _entries.end();
  }
  if (it == _entries.end()) {
    ++_misses;
    return nullptr;
  }
  ++_hits;
  // splice moves the node without invalidating its iterator, so the one in the entry stays good.
  _order.splice(_order.begin(), _order, it->second.order);
  // Points into the map, so it holds only until the entry is replaced or removed.
  return &it->second.result;
}

void TextLayoutCache::Store(const std::string& key, const TextLayoutResult& result) {
  if (!_enabled || _capacity == 0) return;
  auto it = _entries.find(key);
  if (it != _entries.end()) {
    it->second.result = result;
    _order.splice(_order.begin(), _order, it->second.order);
    return;
  }
  // Room is made before inserting, so the size never passes the capacity.
  while (_entries.size() >= _capacity && !_order.empty()) {
    // The map entry goes first because its key is read from the list node.
    _entries.erase(_order.back());
    _order.pop_back();
  }
  // The node must exist before the entry that stores its iterator.
  _order.push_front(key);
  _entries.emplace(key, Entry{result, _order.begin()});
}

void TextLayoutCache::SetEnabled(bool on) {
  _enabled = on;
  if (!on) Clear();
}

void TextLayoutCache::SetCapacity(size_t entries) {
  _capacity = entries;
  while (_entries.size() > _capacity && !_order.empty()) {
    _entries.erase(_order.back());
    _order.pop_back();
  }
}

TextLayoutCache::Stats TextLayoutCache::GetStats() const {
  return Stats{_hits, _misses, _entries.size()};
}

// The hit and miss counts carry on.
void TextLayoutCache::Clear() {
  _entries.clear();
  _order.clear();
}

void ClearTextCaches() {
  TextLayoutCache::Instance().Clear();
  GlyphAtlas::Instance().Clear();
}

}  // namespace engine::text
