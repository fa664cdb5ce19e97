/*
 * Translates stage layouts between compressed text and lines a person can edit. Decoding
 * decompresses, splits the text into records and formats each; encoding parses each line, joins
 * the records and compresses them, and the stage table does this for a folder of files. Both
 * directions share the field and kind tables, so a name changed there changes for reading and
 * writing alike. No state is carried between calls, and the first error ends the work and is
 * returned in place of the text.
 */
#include "devtools/martial/MAR_LayoutTool.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "games/martial/core/MAR_Util.h"

namespace martial {

namespace {

// Ties a key of the readable line to the record member it fills; `units` marks a value stored in
// hundredths and written as a decimal.
struct Field {
  std::string_view key;
  int MAR_StageObjectData::*member;
  bool units;
};

// FormatLine writes the fields in this order, while ParseLine takes them in any order. Scale
// counts as units too, so a stored 150 reads "scale=1.5".
constexpr Field kFields[] = {
    {"x", &MAR_StageObjectData::hX, true},          {"y", &MAR_StageObjectData::hY, true},
    {"w", &MAR_StageObjectData::hWidth, true},      {"h", &MAR_StageObjectData::hHeight, true},
    {"rot", &MAR_StageObjectData::rotation, false}, {"scale", &MAR_StageObjectData::hScale, true},
    {"param", &MAR_StageObjectData::param, false},
};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// A run of spaces, tabs and commas separates once, so "1004,-1400" and "1004  -1400" split alike.
// The tokens are views into the line's text and must not outlive it.
std::vector<std::string_view> Tokens(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == ',')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != ',') ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

// The whole text has to be the number: "12a", "+5" and a value too large for an int fail. `value`
// may have been written even so, as "12a" leaves 12 in it.
bool ParseInt(std::string_view text, int& value) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
}

MAR_LayoutTool::Result Fail(std::string error) { return {false, {}, std::move(error)}; }

using K = MAR_StageObject;
constexpr std::pair<K::ObjectID, std::string_view> kKindNames[] = {
    {K::None, "None"},
    {K::Puppet, "Puppet"},
    {K::ItemStar, "ItemStar"},
    {K::ItemStarL, "ItemStarL"},
    {K::ItemClock, "ItemClock"},
    {K::PropBox, "PropBox"},
    {K::PropBarrel, "PropBarrel"},
    {K::PropBomb, "PropBomb"},
    {K::PropSpikeBall, "PropSpikeBall"},
    {K::Tutorial, "Tutorial"},
    {K::FieldArea, "FieldArea"},
    {K::Respawn, "Respawn"},
    {K::Warp, "Warp"},
    {K::WarpZone, "WarpZone"},
    {K::Board, "Board"},
    {K::Capsule, "Capsule"},
    {K::Spike, "Spike"},
    {K::Arrow, "Arrow"},
    {K::Random, "Random"},
};

}  // namespace

std::string_view MAR_LayoutTool::KindName(int objectId) {
  for (const auto& [id, name] : kKindNames)
    if (id == objectId) return name;
  return {};
}

std::optional<MAR_StageObject::ObjectID> MAR_LayoutTool::KindFromName(std::string_view name) {
  for (const auto& [id, n] : kKindNames)
    if (n == name) return id;
  return std::nullopt;
}

const std::vector<MAR_StageObject::ObjectID>& MAR_LayoutTool::Kinds() {
  static const std::vector<MAR_StageObject::ObjectID> all = [] {
    std::vector<MAR_StageObject::ObjectID> ids;
    for (const auto& entry : kKindNames) ids.push_back(entry.first);
    return ids;
  }();
  return all;
}

// Every separator starts a new part, so "a||b" gives an empty middle part and a trailing bar an
// empty last one; only an empty text gives no parts.
std::vector<std::string_view> MAR_LayoutTool::SplitRecords(std::string_view recordText) {
  std::vector<std::string_view> parts;
  if (recordText.empty()) return parts;
  size_t start = 0;
  while (true) {
    size_t bar = recordText.find(MAR_StageObjectData::SeparateChar, start);
    if (bar == std::string_view::npos) {
      parts.push_back(recordText.substr(start));
      return parts;
    }
    parts.push_back(recordText.substr(start, bar - start));
    start = bar + 1;
  }
}

std::string MAR_LayoutTool::FormatUnits(int hundredths) {
  // Widened before the sign is dropped, because the lowest int has no positive counterpart in an
  // int.
  int64_t v = hundredths;
  bool negative = v < 0;
  if (negative) v = -v;
  // The sign is written apart from the number: -5 / 100 is 0, which alone would lose it. So -5
  // gives "-0" here and ".05" below.
  std::string out = (negative ? "-" : "") + std::to_string(v / 100);
  int64_t frac = v % 100;
  if (frac != 0) {
    out += '.';
    out += static_cast<char>('0' + frac / 10);
    // A zero in the last place is dropped: 150 ends in ".5", while 105 ends in ".05".
    if (frac % 10 != 0) out += static_cast<char>('0' + frac % 10);
  }
  return out;
}

// Works on digits alone, without floating point, so the hundredths are exact: "-1.5" gives 1 and
// 50, then -150. Digits are required before the dot, and one or two after it if there is one, so
// ".5", "1." and "1.234" fail. On failure `hundredths` keeps its old value.
bool MAR_LayoutTool::ParseUnits(std::string_view text, int& hundredths) {
  bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  size_t dot = text.find('.');
  std::string_view whole = text.substr(0, dot);
  std::string_view frac = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
  if (whole.empty() || frac.size() > 2 || (dot != std::string_view::npos && frac.empty()))
    return false;
  for (std::string_view part : {whole, frac})
    for (char c : part)
      if (c < '0' || c > '9') return false;
  int64_t value = 0;
  for (char c : whole) {
    value = value * 10 + (c - '0');
    // Tested at each digit, so a long run of digits cannot overflow the 64-bit value, and the
    // multiplication by 100 below has room.
    if (value > std::numeric_limits<int>::max()) return false;
  }
  int64_t cents = 0;
  // A single digit means tenths: "5" is 50 hundredths, "05" is 5.
  if (!frac.empty()) cents = (frac[0] - '0') * 10 + (frac.size() > 1 ? frac[1] - '0' : 0);
  value = value * 100 + cents;
  if (negative) value = -value;
  // Tested after the sign is applied, since the range is uneven: "-21474836.48" just fits, the
  // same number without the minus does not.
  if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
    return false;
  hundredths = static_cast<int>(value);
  return true;
}

std::string MAR_LayoutTool::FormatLine(const MAR_StageObjectData& record) {
  std::string_view name = KindName(record.objectId);
  // A kind without a name is written as its number, which ParseLine also accepts.
  std::string out = name.empty() ? std::to_string(record.objectId) : std::string(name);
  for (const Field& f : kFields) {
    int v = record.*f.member;
    out += ' ';
    out += f.key;
    out += '=';
    out += f.units ? FormatUnits(v) : std::to_string(v);
  }
  return out;
}

// A full readable line has eight tokens as well, a kind and seven fields, so the count alone does
// not tell the two forms apart; an '=' in the second token marks the readable one.
bool MAR_LayoutTool::ParseLine(std::string_view line, MAR_StageObjectData& record,
                               std::string& error) {
  std::vector<std::string_view> tokens = Tokens(line);
  if (tokens.empty()) {
    error = "empty record";
    return false;
  }
  // Eight integers: the record form itself.
  if (tokens.size() == 8 && tokens[1].find('=') == std::string_view::npos) {
    // Read into a local array first, so that a bad token leaves `record` untouched.
    int values[8];
    for (size_t i = 0; i < 8; ++i) {
      if (!ParseInt(tokens[i], values[i])) {
        error = "not an integer: " + std::string(tokens[i]);
        return false;
      }
    }
    record = {values[0], values[1], values[2], values[3],
              values[4], values[5], values[6], values[7]};
    return true;
  }
  // Filled aside and copied out at the end, so a failed line leaves `record` as it was. A field
  // the line does not give keeps the value of a new record.
  MAR_StageObjectData d;
  if (auto kind = KindFromName(tokens[0])) {
    d.objectId = *kind;
  } else if (!ParseInt(tokens[0], d.objectId)) {
    error = "unknown kind: " + std::string(tokens[0]);
    return false;
  }
  bool seen[std::size(kFields)] = {};
  for (size_t i = 1; i < tokens.size(); ++i) {
    std::string_view token = tokens[i];
    size_t eq = token.find('=');
    // Without an '=' the key is the whole token, so a bare "x" does find its field; the test for
    // npos below is what refuses it.
    std::string_view key = token.substr(0, eq);
    const Field* field = nullptr;
    size_t index = 0;
    for (; index < std::size(kFields); ++index)
      if (kFields[index].key == key) {
        field = &kFields[index];
        break;
      }
    if (eq == std::string_view::npos || !field) {
      error = "unknown field: " + std::string(token);
      return false;
    }
    if (seen[index]) {
      error = "field given twice: " + std::string(key);
      return false;
    }
    seen[index] = true;
    std::string_view value = token.substr(eq + 1);
    bool ok =
        field->units ? ParseUnits(value, d.*field->member) : ParseInt(value, d.*field->member);
    if (!ok) {
      error = "bad value for " + std::string(key) + ": " + std::string(value) +
              (field->units ? " (units with at most two decimals)" : " (an integer)");
      return false;
    }
  }
  record = d;
  return true;
}

// Stops at the first bad record, counting from 1. An empty text is no error: it gives no lines.
MAR_LayoutTool::Result MAR_LayoutTool::DecodeRecords(std::string_view recordText) {
  std::string out;
  int number = 0;
  for (std::string_view part : SplitRecords(recordText)) {
    ++number;
    auto d = MAR_StageObjectData::Parse(part);
    // Only a record in its own canonical form comes back from the lines unchanged.
    if (!d || d->ToString() != part)
      return Fail("record " + std::to_string(number) +
                  ": not eight integers: " + std::string(part.substr(0, 80)));
    out += FormatLine(*d);
    out += '\n';
  }
  return {true, out, {}};
}

MAR_LayoutTool::Result MAR_LayoutTool::Decode(std::string_view compressed) {
  std::string text(Trim(compressed));
  auto records = MAR_Util::Decompress(text);
  if (!records) return Fail("not a compressed layout (Base64 of one gzip member)");
  return DecodeRecords(*records);
}

MAR_LayoutTool::Result MAR_LayoutTool::EncodeRecords(std::string_view lines) {
  std::vector<MAR_StageObjectData> records;
  int number = 0;
  size_t start = 0;
  // The `<=` also admits the empty rest after a final line break, which is skipped as blank;
  // `start` then passes the end and the loop stops.
  while (start <= lines.size()) {
    size_t end = lines.find('\n', start);
    if (end == std::string_view::npos) end = lines.size();
    std::string_view line = Trim(lines.substr(start, end - start));
    // Counted before blank and '#' lines are skipped, so an error names the line's place in the
    // text as written.
    ++number;
    start = end + 1;
    if (line.empty() || line.front() == '#') continue;
    MAR_StageObjectData d;
    std::string error;
    if (!ParseLine(line, d, error)) return Fail("line " + std::to_string(number) + ": " + error);
    records.push_back(d);
  }
  return {true, MAR_StageObjectData::JoinList(records), {}};
}

MAR_LayoutTool::Result MAR_LayoutTool::Encode(std::string_view lines) {
  Result r = EncodeRecords(lines);
  if (r.ok) r.text = MAR_Util::Compress(r.text);
  return r;
}

MAR_LayoutTool::Result MAR_LayoutTool::StageTable(const std::string& folder) {
  std::vector<std::pair<int, std::filesystem::path>> files;
  std::error_code ec;
  // With `ec` given, a folder that cannot be opened does not throw: the loop runs zero times and
  // the test after it reports the error.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.path().extension() != ".txt") continue;
    int id = 0;
    // A name that is not wholly an integer, such as "notes.txt", is passed over without an error.
    if (!ParseInt(entry.path().stem().string(), id)) continue;
    files.emplace_back(id, entry.path());
  }
  if (ec) return Fail("cannot read " + folder);
  // Directory order is unspecified. Sorting by number puts 9 before 10, and files sharing an id,
  // such as "07.txt" and "7.txt", both stay, ordered by path.
  std::sort(files.begin(), files.end());
  nlohmann::json table = nlohmann::json::array();
  for (const auto& [id, path] : files) {
    // Read as raw bytes; a carriage return before a line break is trimmed off in EncodeRecords.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    Result r = Encode(text.str());
    // One bad layout fails the whole table, so a partial one is never returned.
    if (!r.ok) return Fail(path.filename().string() + ": " + r.error);
    table.push_back({{"id", id}, {"layout", r.text}});
  }
  return {true, table.dump(2), {}};
}

}  // namespace martial
