// Stage layout records and the layout tool: the record text, the readable lines and the
// compressed text, each way exactly.
#include <gtest/gtest.h>

#include <string>

#include "devtools/martial/MAR_LayoutTool.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/world/MAR_StageObjectData.h"

namespace martial {
namespace {

using K = MAR_StageObject;

// Names match exactly: an id that is no kind, such as 5, gives an empty name, and "board" finds
// nothing although "Board" is a kind.
TEST(MAR_LayoutTool, NamesEveryKindBothWays) {
  for (K::ObjectID id : MAR_LayoutTool::Kinds())
    EXPECT_EQ(MAR_LayoutTool::KindFromName(MAR_LayoutTool::KindName(id)), id);
  // Pins the size of the list, since the loop above would pass even on an empty one. Adding a kind
  // means changing this number.
  EXPECT_EQ(MAR_LayoutTool::Kinds().size(), 19u);
  EXPECT_TRUE(MAR_LayoutTool::KindName(5).empty());
  EXPECT_FALSE(MAR_LayoutTool::KindFromName("board"));
}

TEST(MAR_LayoutTool, UnitsCarryTwoDecimalsExactly) {
  // Trailing zeros are dropped, so 150 becomes "1.5". For -5 the whole part is 0, so the sign
  // cannot come from it and still has to appear. The last two rows are the ends of a 32-bit int.
  struct Case {
    int hundredths;
    const char* text;
  } cases[] = {{0, "0"},
               {150, "1.5"},
               {-5, "-0.05"},
               {-1400, "-14"},
               {123, "1.23"},
               {-101, "-1.01"},
               {2147483647, "21474836.47"},
               {-2147483647 - 1, "-21474836.48"}};
  for (const Case& c : cases) {
    EXPECT_EQ(MAR_LayoutTool::FormatUnits(c.hundredths), c.text);
    // Starts at 1 so that the "0" row fails if ParseUnits returns true without writing a result.
    int back = 1;
    ASSERT_TRUE(MAR_LayoutTool::ParseUnits(c.text, back)) << c.text;
    EXPECT_EQ(back, c.hundredths);
  }
  int v = 0;
  EXPECT_TRUE(MAR_LayoutTool::ParseUnits("1.50", v));
  EXPECT_EQ(v, 150);
  // 21474836.48 is 2147483648 hundredths, one past the largest int, so it is refused although the
  // same digits fit with a minus sign.
  for (const char* bad : {"", "-", "1.", ".5", "1.234", "1e2", "+1", "1,5", "21474836.48", "x"})
    EXPECT_FALSE(MAR_LayoutTool::ParseUnits(bad, v)) << bad;
}

TEST(MAR_LayoutTool, RoundTripsALayoutExactly) {
  // A record is kind, x, y, w, h, rot, scale, param. Positions, sizes and scale are in hundredths,
  // so -300 reads as x=-3 and 100 as scale=1, while rot and param are plain integers.
  const std::string records =
      "1,-300,150,0,0,0,100,2|1,300,150,0,0,0,100,2|1004,0,-200,1200,100,0,100,0|"
      "1004,-450,205,300,50,-15,100,0|1000,0,0,4000,3000,0,100,1|1001,0,800,600,0,0,100,1|"
      "1002,-1300,-900,200,200,0,100,1|102,250,300,0,0,0,150,0|10,0,400,0,0,0,100,3|"
      "2000,-100,100,0,0,0,100,0|7777,1,2,3,4,5,6,7";
  auto lines = MAR_LayoutTool::DecodeRecords(records);
  ASSERT_TRUE(lines.ok) << lines.error;
  EXPECT_EQ(lines.text.substr(0, lines.text.find('\n')),
            "Puppet x=-3 y=1.5 w=0 h=0 rot=0 scale=1 param=2");
  EXPECT_NE(lines.text.find("Board x=-4.5 y=2.05 w=3 h=0.5 rot=-15 scale=1 param=0"),
            std::string::npos);
  // An id without a name is kept as its number, so the record survives the way back.
  EXPECT_NE(lines.text.find("7777 x=0.01"), std::string::npos);
  auto back = MAR_LayoutTool::EncodeRecords(lines.text);
  ASSERT_TRUE(back.ok) << back.error;
  EXPECT_EQ(back.text, records);

  // Through the compressed text too, and the eight-integer form reads the same.
  auto compressed = MAR_LayoutTool::Encode(lines.text);
  ASSERT_TRUE(compressed.ok);
  EXPECT_EQ(MAR_Util::Decompress(compressed.text), records);
  auto decoded = MAR_LayoutTool::Decode(compressed.text + "\n");
  ASSERT_TRUE(decoded.ok) << decoded.error;
  EXPECT_EQ(decoded.text, lines.text);
  auto integers = MAR_LayoutTool::EncodeRecords(
      "# hand-written\n\n1004 0 -200 1200 100 0 100 0\n1,-300,150,0,0,0,100,2\n");
  ASSERT_TRUE(integers.ok) << integers.error;
  EXPECT_EQ(integers.text, "1004,0,-200,1200,100,0,100,0|1,-300,150,0,0,0,100,2");
  // Fields left out take a plain record's values.
  auto shortLine = MAR_LayoutTool::EncodeRecords("Spike x=1 param=3");
  // Only scale has a default other than 0: it is 100, which is scale 1.
  EXPECT_EQ(shortLine.text, "1006,100,0,0,0,0,100,3");
  EXPECT_EQ(MAR_LayoutTool::EncodeRecords("").text, "");
}

TEST(MAR_LayoutTool, RefusesABadLineOrRecordWithItsNumber) {
  // Line numbers count comments and blank lines too, so the third line is reported as 3 even when
  // the first two are empty.
  struct Case {
    const char* lines;
    const char* error;
  } cases[] = {
      {"Board x=1\nBord x=1", "line 2: unknown kind: Bord"},
      {"# c\nBoard x=1.234", "line 2: bad value for x: 1.234 (units with at most two decimals)"},
      {"Board rot=1.5", "line 1: bad value for rot: 1.5 (an integer)"},
      {"Board x=1 x=2", "line 1: field given twice: x"},
      {"\n\nBoard depth=1", "line 3: unknown field: depth=1"},
      {"Board x", "line 1: unknown field: x"},
      {"1 2 3 4 5 6 7 z", "line 1: not an integer: z"},
  };
  for (const Case& c : cases) {
    auto r = MAR_LayoutTool::EncodeRecords(c.lines);
    EXPECT_FALSE(r.ok) << c.lines;
    EXPECT_EQ(r.error, c.error);
  }
  // A record that would not come back unchanged is refused rather than silently mended.
  for (const char* bad : {"1,0,0,0,0,0,100,0|1,2", "1,0,0,0,0,0,100,0|1,0,0,0,0,0,100,0,9",
                          "1,0,0,0,0,0,100,0|01,0,0,0,0,0,100,0"}) {
    // The second records have too few fields, too many, and a leading zero that would come back as
    // "1" instead of "01".
    auto r = MAR_LayoutTool::DecodeRecords(bad);
    EXPECT_FALSE(r.ok) << bad;
    EXPECT_EQ(r.error.rfind("record 2: ", 0), 0u) << r.error;
  }
  EXPECT_FALSE(MAR_LayoutTool::Decode("not base64 !").ok);
}

}  // namespace
}  // namespace martial
