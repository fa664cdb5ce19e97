/*
 * Turns room messages into byte frames and back. Writer puts out a message's kind byte and then
 * its fields in order; Reader walks the same layout and returns false at the first thing that does
 * not fit, which ends the decode with no message. Both choose the code for a field by overload on
 * its type. Nesting depth and frame size are limited in both directions, and the size of a single
 * value is counted by running the same Writer without storing its bytes.
 */
#include "platform/realtime/RoomWire.h"

#include <bit>
#include <cstring>

namespace platform::wire {

namespace {

// Where a Writer's bytes go when only their number is wanted (size limits): nowhere.
struct ByteCount {
  size_t bytes = 0;
  // Together with append, += and size, this covers the std::string calls that Writer makes, so the
  // count equals the length of the real encoding.
  void push_back(char) { ++bytes; }
  void append(const char*, size_t n) { bytes += n; }
  ByteCount& operator+=(const std::string& s) {
    bytes += s.size();
    return *this;
  }
  size_t size() const { return bytes; }
};

// Little-endian fixed ints, LEB128 lengths and counts.
template <class Out>
class Writer {
 public:
  Out out;
  bool tooDeep = false;

  void Put(bool v) { out.push_back(v ? 1 : 0); }
  void Put(uint8_t v) { out.push_back(static_cast<char>(v)); }
  void Put(uint32_t v) {
    const char bytes[4] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
                           static_cast<char>((v >> 16) & 0xff), static_cast<char>(v >> 24)};
    out.append(bytes, 4);
  }
  void Put(int32_t v) { Put(static_cast<uint32_t>(v)); }
  void Put(float v) { Put(std::bit_cast<uint32_t>(v)); }
  // Seven bits a byte, low bits first, the top bit set while more follow: 300 becomes 0xAC 0x02,
  // since 300 & 0x7f is 44 and 300 >> 7 is 2.
  void Count(size_t n) {
    while (n >= 0x80) {
      out.push_back(static_cast<char>((n & 0x7f) | 0x80));
      n >>= 7;
    }
    out.push_back(static_cast<char>(n));
  }
  void Put(const std::string& s) {
    Count(s.size());
    out += s;
  }
  template <class T>
  void Put(const std::vector<T>& items) {
    Count(items.size());
    for (const auto& item : items) Put(item);
  }
  void Put(const std::vector<uint8_t>& bytes) {
    Count(bytes.size());
    out.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  void Put(const RoomValue& v) {
    // A value not nested in another is at depth 1, so one inside eight arrays is at 9 and passes,
    // and one inside nine is at 10 and sets tooDeep. The flag stays set and stops the recursion;
    // the callers then discard the output.
    if (++_depth > kMaxValueDepth + 1) tooDeep = true;
    Put(static_cast<uint8_t>(v.value.index()));
    if (!tooDeep)
      std::visit(
          [this](const auto& x) {
            // A null has no payload: its kind byte 0 is the whole value.
            if constexpr (!std::is_same_v<std::decay_t<decltype(x)>, std::monostate>) this->Put(x);
          },
          v.value);
    --_depth;
  }
  void Put(const RoomProperties& props) {
    Count(props.size());
    for (const auto& [key, value] : props) {
      Put(key);
      Put(value);
    }
  }
  void Put(const float (&v)[3]) {
    for (float f : v) Put(f);
  }
  template <class T>
  requires requires(const T& t) { t.Fields(); }
  void Put(const T& message) {
    std::apply([&](const auto&... f) { (Put(f), ...); }, message.Fields());
  }
  // Types without Fields() are spelled out by hand from here on; a field added to one needs its
  // match at the same place in Reader.
  void Put(const RoomOptions& o) {
    Put(o.maxPlayers);
    Put(o.isOpen);
    Put(o.isVisible);
    Put(o.customRoomProperties);
    Put(o.customRoomPropertiesForLobby);
    Put(o.masterOnlyProperties);
    Put(o.openPropertyPrefixes);
    Put(o.actorPropertyPrefixes);
  }
  void Put(const RoomInfo& r) {
    Put(r.name);
    Put(r.playerCount);
    Put(r.maxPlayers);
    Put(r.isOpen);
    Put(r.isVisible);
    Put(r.customProperties);
  }
  void Put(const RoomPlayer& p) {
    Put(p.actorNumber);
    Put(p.userId);
    Put(p.nickName);
  }
  void Put(const FriendInfo& f) {
    Put(f.userId);
    Put(f.isOnline);
    Put(f.isInRoom);
    Put(f.room);
  }
  void Put(const RoomObjectInfo& o) {
    Put(o.viewId);
    Put(o.ownerActor);
    Put(o.roomObject);
    Put(o.prefabName);
    Put(o.position);
    Put(o.rotation);
    Put(o.data);
    Put(o.lastState);
  }

 private:
  int _depth = 0;
};

// Reads check the bytes left before they move _pos, so it stays at or below the end and size() -
// _pos cannot wrap. After a failed Get the target may be half filled and reading must stop.
class Reader {
 public:
  explicit Reader(std::string_view in) : _in(in) {}
  bool AtEnd() const { return _pos == _in.size(); }

  bool Get(bool& v) {
    uint8_t b = 0;
    if (!Get(b) || b > 1) return false;
    v = b == 1;
    return true;
  }
  bool Get(uint8_t& v) {
    if (_pos >= _in.size()) return false;
    v = static_cast<uint8_t>(_in[_pos++]);
    return true;
  }
  bool Get(uint32_t& v) {
    if (_in.size() - _pos < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i)
      v |= static_cast<uint32_t>(static_cast<uint8_t>(_in[_pos++])) << (8 * i);
    return true;
  }
  bool Get(int32_t& v) {
    uint32_t u = 0;
    if (!Get(u)) return false;
    v = static_cast<int32_t>(u);
    return true;
  }
  bool Get(float& v) {
    uint32_t u = 0;
    if (!Get(u)) return false;
    v = std::bit_cast<float>(u);
    return true;
  }
  // A count can never exceed the bytes left: every item takes at least one.
  bool Count(size_t& n) {
    n = 0;
    // Four bytes at most, for counts up to 268435455, far above the frame limit; a fourth byte
    // with its top bit set fails. The check against the bytes left also bounds the reserve in the
    // vector read.
    for (int shift = 0; shift < 28; shift += 7) {
      uint8_t b = 0;
      if (!Get(b)) return false;
      n |= static_cast<size_t>(b & 0x7f) << shift;
      if (!(b & 0x80)) return n <= _in.size() - _pos;
    }
    return false;
  }
  bool Get(std::string& s) {
    size_t n = 0;
    if (!Count(n)) return false;
    s.assign(_in.substr(_pos, n));
    _pos += n;
    return true;
  }
  bool Get(std::vector<uint8_t>& bytes) {
    size_t n = 0;
    if (!Count(n)) return false;
    bytes.assign(_in.begin() + static_cast<std::ptrdiff_t>(_pos),
                 _in.begin() + static_cast<std::ptrdiff_t>(_pos + n));
    _pos += n;
    return true;
  }
  template <class T>
  bool Get(std::vector<T>& items) {
    size_t n = 0;
    if (!Count(n)) return false;
    items.clear();
    items.reserve(n);
    for (size_t i = 0; i < n; ++i) {
      items.emplace_back();
      if (!Get(items.back())) return false;
    }
    return true;
  }
  bool Get(RoomValue& v) {
    // Checked before descending, so a frame of nested array headers cannot drive the recursion
    // deeper. A failure leaves _depth raised, which has no effect because it ends the decode.
    if (++_depth > kMaxValueDepth + 1) return false;
    bool ok = GetValue(v);
    --_depth;
    return ok;
  }
  // Keys may come in another order, but a repeated key fails the whole decode instead of
  // overwriting the earlier value.
  bool Get(RoomProperties& props) {
    size_t n = 0;
    if (!Count(n)) return false;
    props.clear();
    for (size_t i = 0; i < n; ++i) {
      std::string key;
      RoomValue value;
      if (!Get(key) || !Get(value)) return false;
      // Keys come in order from our encoder: each then goes at the end, in constant time.
      if (props.empty() || props.rbegin()->first < key)
        props.emplace_hint(props.end(), std::move(key), std::move(value));
      else if (!props.emplace(std::move(key), std::move(value)).second)
        return false;
    }
    return true;
  }
  bool Get(float (&v)[3]) { return Get(v[0]) && Get(v[1]) && Get(v[2]); }
  template <class T>
  requires requires(T& t) { t.Fields(); }
  bool Get(T& message) {
    return std::apply([&](auto&... f) { return (Get(f) && ...); }, message.Fields());
  }
  bool Get(RoomOptions& o) {
    return Get(o.maxPlayers) && Get(o.isOpen) && Get(o.isVisible) && Get(o.customRoomProperties) &&
           Get(o.customRoomPropertiesForLobby) && Get(o.masterOnlyProperties) &&
           Get(o.openPropertyPrefixes) && Get(o.actorPropertyPrefixes);
  }
  bool Get(RoomInfo& r) {
    return Get(r.name) && Get(r.playerCount) && Get(r.maxPlayers) && Get(r.isOpen) &&
           Get(r.isVisible) && Get(r.customProperties);
  }
  bool Get(RoomPlayer& p) { return Get(p.actorNumber) && Get(p.userId) && Get(p.nickName); }
  bool Get(FriendInfo& f) {
    return Get(f.userId) && Get(f.isOnline) && Get(f.isInRoom) && Get(f.room);
  }
  bool Get(RoomObjectInfo& o) {
    return Get(o.viewId) && Get(o.ownerActor) && Get(o.roomObject) && Get(o.prefabName) &&
           Get(o.position) && Get(o.rotation) && Get(o.data) && Get(o.lastState);
  }

 private:
  template <size_t I = 0>
  bool GetAlternative(size_t index, RoomValue& v) {
    if constexpr (I < std::variant_size_v<RoomValue::Value>) {
      if (index != I) return GetAlternative<I + 1>(index, v);
      using T = std::variant_alternative_t<I, RoomValue::Value>;
      T x{};
      if constexpr (!std::is_same_v<T, std::monostate>) {
        if (!Get(x)) return false;
      }
      v.value.template emplace<I>(std::move(x));
      return true;
    } else {
      return false;
    }
  }
  bool GetValue(RoomValue& v) {
    uint8_t kind = 0;
    return Get(kind) && GetAlternative(kind, v);
  }

  std::string_view _in;
  size_t _pos = 0;
  int _depth = 0;
};

// The first byte is the type's position in the variant, so inserting or moving an alternative
// changes the wire kind of others; appending one does not. An empty result cannot be mistaken for
// a frame, which has at least its kind byte.
template <class V>
std::string EncodeVariant(const V& message) {
  Writer<std::string> w;
  // Enough for most messages at once, instead of growing byte by byte.
  w.out.reserve(128);
  w.Put(static_cast<uint8_t>(message.index()));
  std::visit([&w](const auto& m) { w.Put(m); }, message);
  if (w.tooDeep || w.out.size() > kMaxFrameBytes) return {};
  return std::move(w.out);
}

template <class V, size_t I = 0>
std::optional<V> DecodeAt(size_t index, Reader& r) {
  if constexpr (I < std::variant_size_v<V>) {
    if (index != I) return DecodeAt<V, I + 1>(index, r);
    std::variant_alternative_t<I, V> m;
    if (!r.Get(m) || !r.AtEnd()) return std::nullopt;
    return V(std::in_place_index<I>, std::move(m));
  } else {
    return std::nullopt;
  }
}

template <class V>
std::optional<V> DecodeVariant(std::string_view frame) {
  if (frame.empty() || frame.size() > kMaxFrameBytes) return std::nullopt;
  Reader r(frame);
  uint8_t index = 0;
  // Cannot fail, as the frame is known not to be empty.
  r.Get(index);
  return DecodeAt<V>(index, r);
}

}  // namespace

std::string Encode(const ClientMessage& message) { return EncodeVariant(message); }
std::string Encode(const ServerMessage& message) { return EncodeVariant(message); }
std::optional<ClientMessage> DecodeClient(std::string_view frame) {
  return DecodeVariant<ClientMessage>(frame);
}
std::optional<ServerMessage> DecodeServer(std::string_view frame) {
  return DecodeVariant<ServerMessage>(frame);
}

// The kind byte counts too: an int32_t gives 1 + 4 = 5. A value nested too deep reports one byte
// more than a frame may hold, so a limit no larger than a frame refuses it.
size_t EncodedSize(const RoomValue& value) {
  Writer<ByteCount> w;
  w.Put(value);
  return w.tooDeep ? kMaxFrameBytes + 1 : w.out.size();
}

}  // namespace platform::wire
