/*
 * Feeds hand-made events to a small drawing history and compares its pixels with boards drawn
 * straight from strokes. Each table row is rendered twice, once as the events arrive and once
 * recorded without drawing and then replayed by RestoreHistory, and both must give the same
 * picture. The remaining tests cover strokes split over batches, the local pen, empty tables and
 * copies of a history.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "WBTestEvents.h"
#include "games/whiteboard/WBDrawingHistory.h"

using whiteboard::Constants;
using whiteboard::WBDrawColorData;
using whiteboard::WBDrawingHistory;
using whiteboard::WBPixelOutDataArray;
using whiteboard::WBThicknessData;
using Type = Constants::NetworkDataType;
using C = Constants::ColorType;

namespace {

// Big enough for every stroke below: kYellow, the farthest, starts at (10, 16) and takes 11 steps
// of (3, 1), ending at (43, 27).
constexpr int W = 64, H = 96;

// Overlapping strokes of their own colours: any change of order or of what survives shows.
const auto kRed = wbtest::Stroke(4, 10, 12, C::Red);
const auto kBlue = wbtest::Stroke(8, 12, 12, C::Blue);
const auto kGreen = wbtest::Stroke(6, 14, 12, C::Green);
const auto kYellow = wbtest::Stroke(10, 16, 12, C::Yellow);

// SetTables is given the addresses of the two tables, so they are declared before history and are
// destroyed after it.
struct Board {
  WBDrawColorData colours = WBDrawColorData::Default();
  WBThicknessData widths = WBThicknessData::Default();
  WBDrawingHistory history{W, H};
  Board() { history.SetTables(&colours, &widths); }

  // Routes an event to the history by its type, as a receiver would; other types are ignored. With
  // draw false the event is only recorded, and the pixels wait for RestoreHistory.
  void Apply(const WBPixelOutDataArray& e, bool draw = true) {
    switch (Constants::GetNetworkEventDataType(e.type)) {
      case Type::PixelData:
        history.AddPixels(e, draw);
        break;
      case Type::UndoPicture:
        history.AddUndo(e, draw);
        break;
      case Type::ClearPicture:
        history.AddClear(e, draw);
        break;
      case Type::Unify:
        history.AddUnify(e, draw);
        break;
      default:
        break;
    }
  }
};

// The board with only these strokes, drawn in this order by one member each.
std::vector<engine::Color> Golden(
    const std::vector<std::vector<whiteboard::WBPixelData>>& strokes) {
  // An empty list gives the untouched board, which is what fully undone or cleared cases are
  // compared with.
  Board board;
  int member = 100;
  for (const auto& s : strokes) board.history.UpdatePixels(member++, s);
  return board.history.GetPixels();
}

// Yellow occurs in no Add event of the table, so yellow pixels can only have come from the
// snapshot.
std::vector<engine::Color> Snapshot() { return Golden({kYellow}); }

// One row of the table. When golden is set it is used in place of expected, for boards that
// strokes alone cannot describe; an empty orders list skips the id check.
struct Case {
  const char* name;
  std::vector<WBPixelOutDataArray> events;
  std::vector<std::vector<whiteboard::WBPixelData>> expected;
  std::vector<int> orders;  // the history's orders afterwards, when checked
  std::function<std::vector<engine::Color>()> golden = {};
};

}  // namespace

TEST(WBDrawingHistory, EventTablesRenderTheirGoldenBoards) {
  using namespace wbtest;
  // Undo names its target id last: in the first row undo 3 removes id 2, so red stays, yet both
  // entries remain in the orders. Unify 12 takes in ids 1, 2 and 11 and leaves 0, 12 and 13. An
  // undo of an unknown id is still recorded, while an empty add, a repeated id, an add older than
  // the snapshot and a snapshot of the wrong size leave no entry.
  const std::vector<Case> cases = {
      {"newest undo", {Add(1, 1, kRed), Add(2, 1, kBlue), Undo(3, 1, 2)}, {kRed}, {0, 1, 2, 3}},
      {"then the one before",
       {Add(1, 1, kRed), Add(2, 1, kBlue), Undo(3, 1, 2), Undo(4, 1, 1)},
       {},
       {0, 1, 2, 3, 4}},
      {"clear then its undo",
       {Add(1, 1, kRed), Add(2, 2, kBlue), Clear(3, 1), Undo(4, 1, 3)},
       {kRed, kBlue},
       {}},
      {"two clears, the second undone",
       {Add(1, 1, kRed), Clear(2, 1), Add(3, 1, kBlue), Clear(4, 2), Undo(5, 2, 4)},
       {kBlue},
       {}},
      {"two clears, the first undone while the second holds",
       {Add(1, 1, kRed), Clear(2, 1), Add(3, 1, kBlue), Clear(4, 2), Undo(5, 1, 2)},
       {},
       {}},
      {"an unknown id", {Add(1, 1, kRed), Undo(2, 1, 99)}, {kRed}, {0, 1, 2}},
      {"unify 12",
       {Add(1, 1, kRed), Add(2, 1, kBlue), Add(11, 2, kGreen), Add(13, 2, kBlue),
        Unify(12, 1, W, H, Snapshot())},
       {},
       {0, 12, 13},
       [] {
         // Event 13 is newer than the snapshot, so its blue stroke has to be drawn again on top of
         // the yellow one.
         Board b;
         const auto snapshot = Snapshot();
         b.history.UpdateBuffer(&snapshot);
         b.history.UpdatePixels(7, kBlue);
         return b.history.GetPixels();
       }},
      {"an empty add", {Add(1, 1, {})}, {}, {0}},
      {"out-of-order ids", {Add(2, 1, kBlue), Add(1, 2, kRed)}, {kRed, kBlue}, {0, 1, 2}},
      {"a duplicate push",
       {Add(1, 1, kRed), Add(2, 2, kBlue), Add(1, 1, kGreen)},
       {kRed, kBlue},
       {0, 1, 2}},
      {"a clear recorded before a higher id",
       {Add(1, 1, kRed), Add(5, 2, kBlue), Clear(3, 1)},
       {kBlue},
       {0, 1, 3, 5}},
      {"an undo before its target",
       {Undo(2, 1, 1), Add(1, 1, kRed), Add(3, 2, kBlue)},
       {kBlue},
       {0, 1, 2, 3}},
      {"an add that a snapshot took in",
       {Unify(4, 1, W, H, Snapshot()), Add(3, 1, kRed)},
       {kYellow},
       {0, 4}},
      {"a snapshot of another size",
       {Add(1, 1, kRed), Unify(2, 1, W / 2, H / 2, std::vector<engine::Color>(W * H / 4))},
       {kRed},
       {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board drawn;
    for (const auto& e : c.events) drawn.Apply(e);
    const auto expected = c.golden ? c.golden() : Golden(c.expected);
    EXPECT_TRUE(drawn.history.GetPixels() == expected) << "drawn as the events came";
    // Recorded without drawing and replayed once, as a restored history is.
    Board restored;
    for (const auto& e : c.events) restored.Apply(e, false);
    restored.history.RestoreHistory();
    EXPECT_TRUE(restored.history.GetPixels() == expected) << "replayed";
    if (!c.orders.empty()) {
      std::vector<int> orders;
      for (const auto& e : drawn.history.PixelHistory().GetHistories()) orders.push_back(e->order);
      EXPECT_EQ(orders, c.orders);
    }
  }
}

TEST(WBDrawingHistory, AStrokeSplitOverBatchesJoinsUpAndAReplayStartsNoLineFromItsEnd) {
  using namespace wbtest;
  auto stroke = Stroke(2, 2, 20, C::Black);
  std::vector<whiteboard::WBPixelData> first(stroke.begin(), stroke.begin() + 10);
  // first holds samples 0 to 9 and rest holds 10 to 19 plus the pen-up. The line from sample 9 to
  // 10 therefore has to be drawn across two events of the same user.
  std::vector<whiteboard::WBPixelData> rest(stroke.begin() + 10, stroke.end());
  Board split;
  split.Apply(Add(1, 1, first));
  split.Apply(Add(2, 1, rest));
  EXPECT_TRUE(split.history.GetPixels() == Golden({stroke}));
  // A member whose last batch ends inside a stroke: a whole replay joins nothing to its start.
  Board open;
  open.Apply(Add(1, 1, first));
  // The first replay ends with the pen still down, the state that the second replay must not carry
  // over.
  open.history.RestoreHistory();
  open.history.RestoreHistory();
  EXPECT_TRUE(open.history.GetPixels() == Golden({first}));
}

TEST(WBDrawingHistory, TheLocalPenReportsTheEndOfAStroke) {
  Board board;
  const whiteboard::WBPixelData down{5, 5, C::Black, Constants::ThicknessType::Thin};
  const whiteboard::WBPixelData up{-1, -1, C::Black, Constants::ThicknessType::Thin};
  // Only a pen-up that follows a pen-down ends a stroke: the first up has nothing to end, the down
  // merely begins one, and null is accepted and reports false.
  EXPECT_FALSE(board.history.UpdatePixel(&up));
  EXPECT_FALSE(board.history.UpdatePixel(&down));
  EXPECT_TRUE(board.history.UpdatePixel(&up));
  EXPECT_FALSE(board.history.UpdatePixel(nullptr));
}

TEST(WBDrawingHistory, MissingTableEntriesDrawBlackAtWidthTwo) {
  WBDrawColorData colours;  // empty tables
  WBThicknessData widths;
  WBDrawingHistory history(W, H);
  history.SetTables(&colours, &widths);
  // Red and VeryThick are asked for so that the fallback to black and to a thin dot can be told
  // from the request.
  history.UpdatePixels(1, {{20, 20, C::Red, Constants::ThicknessType::VeryThick}});
  int black = 0;
  for (const auto& c : history.GetPixels()) black += c == engine::Color::Black();
  EXPECT_GT(black, 0);
  EXPECT_LE(black, 4);  // a disc of diameter 2
}

TEST(WBDrawingHistory, ACopyRendersTheBoardAsItStoodAtAnIdAndSharesTheEntries) {
  using namespace wbtest;
  Board board;
  board.Apply(Add(1, 1, kRed));
  board.Apply(Add(2, 1, kBlue));
  board.Apply(Clear(3, 2));
  board.Apply(Add(4, 2, kGreen));
  WBDrawingHistory copy(board.history);
  // Comparing the raw pointers shows that the copy holds the same entry objects, not equal
  // duplicates.
  EXPECT_EQ(copy.PixelHistory().GetHistories().front().get(),
            board.history.PixelHistory().GetHistories().front().get());
  // Replays up to and including id 2, leaving out clear 3 and stroke 4. The original board keeps
  // its own pixels, where only the green drawn after the clear remains.
  copy.RestoreHistory(2);
  EXPECT_TRUE(copy.GetPixels() == Golden({kRed, kBlue})) << "the later clear does not reach back";
  EXPECT_TRUE(board.history.GetPixels() == Golden({kGreen}));
}
