/*
 * Pins the small filter language used to pick rooms. Parse turns a text into a filter or gives
 * nothing, and Matches then tests the filter against a room's properties. One table holds texts
 * that parse, with their results; the others must be refused whole, with no part of them applied.
 */
#include <gtest/gtest.h>

#include "devtools/rooms/RoomFilter.h"

using platform::RoomProperties;
using platform::RoomValue;
using roomserver::RoomFilter;

namespace {

// B holds a byte and S a text, to show which value types take part in comparisons.
const RoomProperties kRoom = {{"C0", int32_t(2)},
                              {"C1", int32_t(22)},
                              {"C2", int32_t(1)},
                              {"B", uint8_t(7)},
                              {"S", RoomValue("2")}};

}  // namespace

TEST(RoomFilter, TheGrammarsFormsMatchAsComparisonsOfListedInts) {
  struct Case {
    const char* filter;
    bool matches;
  } cases[] = {
      {"C0 = 2 AND C1 = 22", true},
      {"C0 = 2 AND C1 = 22 AND C2 = 1", true},
      {"C0 = 2 AND C1 = 22 AND C2 = 2", false},
      {"C1 > 0", true},
      {"", true},
      {"   ", true},
      {"C0 <> 2", false},
      {"C0 < 3 and C1 >= 22", true},
      {"C1 <= 21 OR C2 = 1", true},
      {"C1 <= 21 OR C2 = 0", false},
      {"C0 = 1 OR C0 = 2 AND C1 = 5", false},  // AND binds tighter
      {"(C0 = 1 OR C0 = 2) AND C1 = 22", true},
      {"C0=2 AND(C1=22)", true},
      {"C9 = 0", false},   // a missing key is false
      {"C9 <> 0", false},  // in every comparison
      {"S = 2", false},    // a text is no int
      {"B = 7", true},     // a byte is
      {"C0 > -5", true},
      {"C1 = 2147483647", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.filter);
    auto filter = RoomFilter::Parse(c.filter);
    // Rows expecting false must still parse, so the false comes from Matches and not from a
    // refusal.
    ASSERT_TRUE(filter.has_value());
    EXPECT_EQ(filter->Matches(kRoom), c.matches);
  }
}

TEST(RoomFilter, AnythingOutsideTheGrammarFails) {
  // These include near misses: a line break is not accepted as a blank, a keyword cannot be a key,
  // an int may not run into letters, and 99999999999 is beyond 32 bits. The stacked parentheses
  // are balanced but nested too deep.
  const char* cases[] = {
      "C0 = 2; DROP TABLE rooms",
      "C0 = 2 -- comment",
      "C0 = '2'",
      "C0 = \"2\"",
      "C0 = 2 OR 1 = 1",
      "C0 LIKE 2",
      "C0 IN (1, 2)",
      "NOT C0 = 2",
      "C0 IS NULL",
      "LOWER(C0) = 2",
      "C0 = ABS(-2)",
      "C0 = 2.5",
      "C0 = 1e3",
      "C0 = 99999999999",
      "C0 = 2 AND",
      "AND C0 = 2",
      "C0 = = 2",
      "C0 2",
      "(C0 = 2",
      "C0 = 2)",
      "()",
      "C0 = 0x10",
      "C0 = 2abc",
      "AND = 1",
      "C0 =\n2",
      "((((((((((C0 = 2))))))))))",
      "* = 1",
  };
  for (const char* c : cases) {
    SCOPED_TRACE(c);
    EXPECT_FALSE(RoomFilter::Parse(c).has_value());
  }
  // Blanks alone would parse as an empty filter, so the length is the only reason left to refuse
  // this.
  EXPECT_FALSE(RoomFilter::Parse(std::string(RoomFilter::kMaxLength + 1, ' ')).has_value());
  EXPECT_FALSE(RoomFilter::Parse(std::string(RoomFilter::kMaxKeyLength + 1, 'k') + " = 1"));
}

TEST(RoomFilter, NestingUpToTheLimitParses) {
  std::string text = "C0 = 2";
  for (int i = 0; i < RoomFilter::kMaxDepth; ++i) text = "(" + text + ")";
  auto filter = RoomFilter::Parse(text);
  ASSERT_TRUE(filter.has_value());
  EXPECT_TRUE(filter->Matches(kRoom));
  // The loop left exactly kMaxDepth pairs around the comparison, and this one more tips it over.
  EXPECT_FALSE(RoomFilter::Parse("(" + text + ")").has_value());
}
