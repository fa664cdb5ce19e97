/*
 * Turns filter text into a tree of And, Or and Compare nodes by recursive descent and tests room
 * properties against it. Expression reads an OR chain whose operands are AND chains whose operands
 * are factors, which is what makes AND bind tighter; a parenthesis in Factor leads back to
 * Expression. A failure returns through every level as nullopt, so no partial filter comes out.
 * _pos is the whole parse state, and only Keyword puts it back on a mismatch.
 */
#include "devtools/rooms/RoomFilter.h"

#include <cctype>
#include <charconv>

namespace roomserver {

namespace {

// Reads the text through a view, so the text must outlive the parser.
class Parser {
 public:
  explicit Parser(std::string_view text) : _text(text) {}

  std::optional<RoomFilter::Node> Expression(int depth) {
    // Depth counts open parentheses: eight nested pairs parse and a ninth fails. This bounds the
    // recursion here and in Evaluate.
    if (depth > RoomFilter::kMaxDepth) return std::nullopt;
    return Chain(depth, RoomFilter::Node::Kind::Or, "OR");
  }
  bool AtEnd() {
    Skip();
    return _pos == _text.size();
  }

 private:
  // For "A = 1 OR B = 2 AND C = 3" the first AND chain reads A = 1, meets OR and returns it alone;
  // the OR level then reads B and C as one AND chain, giving Or(A, And(B, C)).
  std::optional<RoomFilter::Node> Chain(int depth, RoomFilter::Node::Kind kind,
                                        std::string_view word) {
    bool isOr = kind == RoomFilter::Node::Kind::Or;
    auto first = isOr ? Chain(depth, RoomFilter::Node::Kind::And, "AND") : Factor(depth);
    if (!first) return std::nullopt;
    // A lone operand is returned as it is, so And and Or nodes have at least two children.
    if (!Keyword(word)) return first;
    RoomFilter::Node node;
    node.kind = kind;
    node.children.push_back(std::move(*first));
    do {
      auto next = isOr ? Chain(depth, RoomFilter::Node::Kind::And, "AND") : Factor(depth);
      if (!next) return std::nullopt;
      node.children.push_back(std::move(*next));
    } while (Keyword(word));
    return node;
  }

  std::optional<RoomFilter::Node> Factor(int depth) {
    Skip();
    if (Peek() == '(') {
      ++_pos;
      auto inner = Expression(depth + 1);
      Skip();
      if (!inner || Peek() != ')') return std::nullopt;
      ++_pos;
      return inner;
    }
    RoomFilter::Node node;
    // A keyword cannot serve as a key, so "AND = 1" fails.
    if (!Identifier(node.key) || IsKeyword(node.key)) return std::nullopt;
    if (!Operator(node.op)) return std::nullopt;
    if (!Integer(node.value)) return std::nullopt;
    return node;
  }

  static bool IsKeyword(std::string_view word) { return Equals(word, "AND") || Equals(word, "OR"); }
  // Only a is folded to upper case, so b must be given in capitals.
  static bool Equals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (std::toupper(static_cast<unsigned char>(a[i])) != b[i]) return false;
    return true;
  }

  // Reads a whole identifier before comparing, so "ORDER" is not taken for OR. On a mismatch the
  // position goes back and the caller can read the same text as something else.
  bool Keyword(std::string_view word) {
    Skip();
    size_t start = _pos;
    std::string id;
    if (Identifier(id) && Equals(id, word)) return true;
    _pos = start;
    return false;
  }

  bool Identifier(std::string& out) {
    Skip();
    size_t start = _pos;
    auto isStart = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; };
    auto isPart = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    if (_pos >= _text.size() || !isStart(_text[_pos])) return false;
    while (_pos < _text.size() && isPart(_text[_pos])) ++_pos;
    // A key that is too long fails the parse; it is not cut short.
    if (_pos - start > RoomFilter::kMaxKeyLength) return false;
    out.assign(_text.substr(start, _pos - start));
    return true;
  }

  bool Operator(RoomFilter::Node::Op& op) {
    using Op = RoomFilter::Node::Op;
    Skip();
    auto rest = _text.substr(_pos);
    struct Entry {
      std::string_view text;
      Op op;
    };
    // Two-character forms first.
    static constexpr Entry kOps[] = {{"<>", Op::Ne}, {"<=", Op::Le}, {">=", Op::Ge},
                                     {"=", Op::Eq},  {"<", Op::Lt},  {">", Op::Gt}};
    // With "<" tried ahead of "<=", the text "<= 5" would leave "= 5" for Integer, which would
    // fail.
    for (const auto& e : kOps) {
      if (rest.starts_with(e.text)) {
        op = e.op;
        _pos += e.text.size();
        return true;
      }
    }
    return false;
  }

  bool Integer(int64_t& value) {
    Skip();
    size_t start = _pos;
    if (Peek() == '-') ++_pos;
    size_t digits = _pos;
    while (_pos < _text.size() && std::isdigit(static_cast<unsigned char>(_text[_pos]))) ++_pos;
    // Ten digits always fit an int64_t, so the range test below decides: 2147483648 gets past here
    // and is refused there, while -2147483648 is accepted. Leading zeros count as digits.
    if (_pos == digits || _pos - digits > 10) return false;
    // A number must end at a separator, not run into a name ("1abc").
    if (_pos < _text.size() &&
        (std::isalpha(static_cast<unsigned char>(_text[_pos])) || _text[_pos] == '_'))
      return false;
    auto [end, ec] = std::from_chars(_text.data() + start, _text.data() + _pos, value);
    return ec == std::errc() && value >= INT32_MIN && value <= INT32_MAX;
  }

  // The null character at the end equals none of the characters the callers look for.
  char Peek() const { return _pos < _text.size() ? _text[_pos] : '\0'; }
  void Skip() {
    while (_pos < _text.size() && (_text[_pos] == ' ' || _text[_pos] == '\t')) ++_pos;
  }

  std::string_view _text;
  size_t _pos = 0;
};

bool Evaluate(const RoomFilter::Node& node, const platform::RoomProperties& props) {
  using Kind = RoomFilter::Node::Kind;
  using Op = RoomFilter::Node::Op;
  switch (node.kind) {
    case Kind::And:
      for (const auto& c : node.children)
        if (!Evaluate(c, props)) return false;
      return true;
    case Kind::Or:
      for (const auto& c : node.children)
        if (Evaluate(c, props)) return true;
      return false;
    case Kind::Compare:
      break;
  }
  auto it = props.find(node.key);
  // This holds for <> too: "C0 <> 2" does not match a room that lists no C0.
  if (it == props.end()) return false;
  const auto& v = it->second;
  if (!v.Is<int32_t>() && !v.Is<uint8_t>()) return false;
  int64_t x = v.AsInt();
  switch (node.op) {
    case Op::Eq:
      return x == node.value;
    case Op::Ne:
      return x != node.value;
    case Op::Lt:
      return x < node.value;
    case Op::Gt:
      return x > node.value;
    case Op::Le:
      return x <= node.value;
    case Op::Ge:
      return x >= node.value;
  }
  return false;
}

}  // namespace

std::optional<RoomFilter> RoomFilter::Parse(std::string_view text) {
  if (text.size() > kMaxLength) return std::nullopt;
  RoomFilter filter;
  Parser parser(text);
  if (parser.AtEnd()) return filter;
  auto root = parser.Expression(0);
  // Expression stops at the first thing it cannot join, so leftovers are refused here: "C0 = 1 C1
  // = 2" parses its first comparison and then fails.
  if (!root || !parser.AtEnd()) return std::nullopt;
  filter._root = std::move(*root);
  return filter;
}

bool RoomFilter::Matches(const platform::RoomProperties& lobbyProperties) const {
  return !_root || Evaluate(*_root, lobbyProperties);
}

}  // namespace roomserver
