/*
 * Pins how records declared with KESTRONA_JSON_RECORD are read from and written to JSON. Reading
 * is lenient: a member that is absent, of the wrong type or out of range leaves the field as it
 * was, and null does the same except for an optional, which it empties. Writing follows
 * declaration order and leaves out empty optionals.
 */
#include <gtest/gtest.h>

#include "frame/data/JsonRecord.h"
#include "frame/bridge/KestronaInitData.h"
#include "frame/bridge/KestronaUnityEnvData.h"

namespace {
// The defaults are neither zero nor empty, so a field that was left alone can't be mistaken for
// one that was reset.
struct Numbers {
  int32_t i = 7;
  uint32_t u = 7;
  int64_t l = 7;
  float f = 7;
  bool b = true;
  std::string s = "keep";
  std::vector<int32_t> list{1};
};
KESTRONA_JSON_RECORD(Numbers, i, u, l, f, b, s, list)

Numbers Read(const char* text) {
  Numbers n;
  from_json(nlohmann::json::parse(text), n);
  return n;
}
}  // namespace

TEST(JsonRecord, KeepsTheFieldForAbsentNullOrMistypedMembers) {
  Numbers n = Read(R"({"i":null,"u":"3","f":[1],"b":1,"s":5,"list":{"a":1}})");
  EXPECT_EQ(n.i, 7);
  EXPECT_EQ(n.u, 7u);
  EXPECT_EQ(n.f, 7);
  EXPECT_TRUE(n.b);
  EXPECT_EQ(n.s, "keep");
  EXPECT_EQ(n.list, std::vector<int32_t>{1});
}

TEST(JsonRecord, NarrowsNumbersOnlyWhenTheyFit) {
  // Fractions are cut toward zero before the range is judged: -1.9 gives -1, -0.5 gives an
  // unsigned 0 and 2147483647.5 still gives INT32_MAX. One past either maximum, as in 2147483648
  // or 4294967296, keeps the 7.
  struct Case {
    const char* text;
    int32_t i;
    uint32_t u;
  } cases[] = {
      {R"({"i":12,"u":12})", 12, 12},
      {R"({"i":-2147483648,"u":4294967295})", INT32_MIN, UINT32_MAX},
      {R"({"i":2147483648,"u":4294967296})", 7, 7},
      {R"({"i":-1.9,"u":-1})", -1, 7},
      {R"({"i":1e300,"u":1e300})", 7, 7},
      {R"({"i":-1e300,"u":3.99})", 7, 3},
      {R"({"i":2147483647.5,"u":-0.5})", INT32_MAX, 0},
  };
  for (const auto& c : cases) {
    Numbers n = Read(c.text);
    EXPECT_EQ(n.i, c.i) << c.text;
    EXPECT_EQ(n.u, c.u) << c.text;
  }
  // The largest int64_t is about 9.22e18 and the largest float about 3.4e38, so both values are
  // out of range and the fields are kept.
  EXPECT_EQ(Read(R"({"l":9.3e18})").l, 7);
  EXPECT_EQ(Read(R"({"f":1e300})").f, 7);
  // A mistyped element becomes 0 instead of being dropped, so later elements keep their positions.
  EXPECT_EQ(Read(R"({"list":[1,"x",3]})").list, (std::vector<int32_t>{1, 0, 3}));
}

TEST(JsonRecord, WritesMembersInDeclarationOrder) {
  KestronaUnityEnvDummyPlayerData p{3, "n", "", "d"};
  // The ordered type keeps insertion order. The default JSON type sorts its keys and would put
  // device_id first, hiding the order under test.
  nlohmann::ordered_json j;
  to_json(j, p);
  EXPECT_EQ(j.dump(), R"({"id":3,"name":"n","token":"","device_id":"d"})");
  KestronaInitData init;
  init.matching_mode = common::Constants::MatchingMode::Friend;
  nlohmann::json plain = init;  // works with the sorting JSON type too
  EXPECT_EQ(plain["matching_mode"], 1);
}

struct Optionals {
  std::optional<std::vector<int32_t>> list;
  std::optional<int32_t> number;
};
KESTRONA_JSON_RECORD(Optionals, list, number)

TEST(JsonRecord, AnOptionalIsAbsentUntilReadAndNullEmptiesIt) {
  struct Case {
    const char* text;
    bool hasList;
    std::vector<int32_t> list;
  } cases[] = {
      {R"({})", true, {9}},             // absent: kept
      {R"({"list":null})", false, {}},  // null: emptied
      {R"({"list":[]})", true, {}},
      {R"({"list":[1,2]})", true, {1, 2}},
      {R"({"list":"x"})", true, {9}},  // the wrong type: kept
  };
  for (const auto& c : cases) {
    Optionals o;
    // The preset 9 separates "kept" from "replaced by an empty list".
    o.list = std::vector<int32_t>{9};
    from_json(nlohmann::json::parse(c.text), o);
    EXPECT_EQ(o.list.has_value(), c.hasList) << c.text;
    // value_or turns an emptied optional into an empty list, so null and [] look alike here; the
    // has_value check above tells them apart.
    EXPECT_EQ(o.list.value_or(std::vector<int32_t>{}), c.list) << c.text;
  }
  Optionals empty;
  nlohmann::json j = empty;
  EXPECT_EQ(j.dump(), "{}") << "an empty optional writes no member";
  empty.number = 4;
  j = empty;
  EXPECT_EQ(j.dump(), R"({"number":4})");
}
