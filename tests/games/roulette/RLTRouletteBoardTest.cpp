/*
 * Checks how an angle becomes a result, first in the pure geometry and then on a live board.
 * Ratios are turned into sectors, an angle in hundredths of a degree picks one of them, and Play
 * turns the wheel until that angle lies under the pointer. The board goes from Idle through
 * Rotating and Result back to Idle; a listener on OnDraw holds it in Result until it calls the
 * continuation it was given. The last test follows the lamps around the wheel.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/render/HeadlessRenderer.h"
#include "games/roulette/RouletteScenes.h"
#include "games/roulette/board/RLTBoardTemplates.h"
#include "games/roulette/board/RLTLamp.h"
#include "games/roulette/board/RLTLampManager.h"
#include "games/roulette/board/RLTRouletteBoard.h"
#include "games/roulette/board/RLTRouletteItem.h"
#include "games/roulette/board/RLTWheelGeometry.h"
#include "games/roulette/data/RLTGameDataManager.h"
#include "support/LoggedWorld.h"

namespace roulette {
namespace {

using Items = std::vector<RLTSettingData::ItemData>;

// Ids count from 1 and double as colour ids, so expected ids in the tests are simply positions in
// the ratio list plus one.
Items Ratios(const std::vector<int32_t>& ratios) {
  Items items;
  for (size_t i = 0; i < ratios.size(); ++i) {
    int32_t id = static_cast<int32_t>(i + 1);
    items.push_back({id, ratios[i], "Item" + std::to_string(id), id});
  }
  return items;
}

// Each sector gets its ratio's share of 360 degrees, starting at 0. A wheel angle w puts sector
// angle 90 - w under the pointer. Two items rest at 90, which puts their border at 0 there; three
// rest at 0, which puts 90 there, inside the first sector.
TEST(RLTWheelGeometry, SectorsFollowTheRatios) {
  auto two = RLTWheelGeometry::BuildSectors(Ratios({1, 1}));
  ASSERT_EQ(two.size(), 2u);
  EXPECT_FLOAT_EQ(two[0].startAngle, 0);
  EXPECT_FLOAT_EQ(two[0].endAngle, 180);
  EXPECT_FLOAT_EQ(two[1].startAngle, 180);
  EXPECT_FLOAT_EQ(two[1].endAngle, 360);
  EXPECT_EQ(RLTWheelGeometry::RestAngle(2), 90);
  EXPECT_EQ(RLTWheelGeometry::RestAngle(3), 0);
  EXPECT_TRUE(RLTWheelGeometry::BuildSectors({}).empty());
}

// A sector's end belongs to it. Ratios 1, 2, 1 end at 90, 270 and 360 degrees, so 9000 still gives
// item 1 and 9001 gives item 2. Angle 0 belongs to the first sector, and 35999 must reach the last
// one.
TEST(RLTWheelGeometry, TheResultIsTheFirstSectorReachingTheAngle) {
  struct Case {
    std::vector<int32_t> ratios;
    int32_t angle;
    int32_t id;
  };
  const std::vector<Case> cases = {
      {{1, 1}, 9000, 1},     {{1, 1}, 0, 1},       {{1, 1}, 35999, 2},       {{1, 1}, 18000, 1},
      {{1, 1}, 18001, 2},    {{1, 2, 1}, 9000, 1}, {{1, 2, 1}, 9001, 2},     {{1, 2, 1}, 27000, 2},
      {{1, 2, 1}, 27001, 3}, {{5, 1, 1, 1}, 0, 1}, {{5, 1, 1, 1}, 35999, 4},
  };
  for (const auto& c : cases) {
    auto sectors = RLTWheelGeometry::BuildSectors(Ratios(c.ratios));
    const auto* result = RLTWheelGeometry::ResultOf(sectors, c.angle);
    ASSERT_TRUE(result) << c.angle;
    EXPECT_EQ(result->id, c.id) << "angle " << c.angle;
  }
  // Every one of the hundred sectors of a full list is reachable.
  auto hundred = RLTWheelGeometry::BuildSectors(Ratios(std::vector<int32_t>(100, 1)));
  EXPECT_EQ(RLTWheelGeometry::ResultOf(hundred, 35999)->id, 100);
  EXPECT_EQ(RLTWheelGeometry::ResultOf(hundred, 0)->id, 1);
}

// The limit is narrow: 1 of 34 is 2.94 percent, about 10.6 degrees, and gets no label, while 3 of
// 100, 10.8 degrees, does. The wide neighbour keeps its label in each case.
TEST(RLTWheelGeometry, NarrowSectorsShowNoLabel) {
  struct Case {
    std::vector<int32_t> ratios;
    bool labelled;
  };
  for (const Case& c : {Case{{1, 33}, false}, Case{{1, 32}, true}, Case{{3, 97}, true}}) {
    auto sectors = RLTWheelGeometry::BuildSectors(Ratios(c.ratios));
    EXPECT_EQ(sectors[0].label.empty(), !c.labelled) << c.ratios[1];
    EXPECT_EQ(sectors[1].label, "Item2");
  }
}

// A board on its own canvas, with the colour table set before the board is built. No OnDraw
// listener is connected, so a spin runs through to Idle by itself unless a test adds one.
struct RLTBoard : LoggedWorld {
  RLTGameDataManager* data = nullptr;
  RLTRouletteBoard* board = nullptr;

  RLTBoard() {
    RegisterScenes();
    data = engine::GameObject::Create("RLTGameDataManager")->AddComponent<RLTGameDataManager>();
    data->SetColorMaster(R"({"data":[{"id":1,"color":"#E94F4F"},{"id":2,"color":"#4FA3E9"}]})");
    engine::GameObject* canvas = MakeScreenCanvas();
    board = RLTBoardTemplates::BuildBoard(canvas)->GetComponent<RLTRouletteBoard>();
    Step();
  }

  // Takes out the full turns, since a spin leaves the wheel several turns from where it began.
  float Angle() const { return RLTWheelGeometry::Normalize(board->WheelAngle()); }
  // Play answers 0 when it refuses, otherwise the id of the item it will stop on. The wait is
  // bounded at 600 steps, so a stuck spin fails instead of hanging.
  bool SpinToIdle(int32_t angle) {
    if (board->Play(angle, 8, 8) == 0) return false;
    return StepUntil([&] { return board->GetState() == RLTRouletteBoard::State::Idle; }, 30 * 20);
  }
};

// Compares around the circle: 359.99 and 0.01 are 0.02 apart, not 359.98. A plain difference would
// fail for a wheel that stops just short of a full turn.
float AngleDistance(float a, float b) {
  float d = std::fmod(std::fabs(a - b), 360.0f);
  return std::min(d, 360.0f - d);
}

// Angle 9000 is the middle of the first half and ends at wheel angle 90 - 90 = 0. Play already
// names item 1 before the wheel has moved; the board's own result must agree after the stop.
TEST_F(RLTBoard, TwoItemsSitEitherSideOfThePointerAndTheSpinStopsUnderIt) {
  board->Init(Ratios({1, 1}));
  ASSERT_EQ(board->Sectors().size(), 2u);
  EXPECT_FLOAT_EQ(board->WheelAngle(), 90);
  EXPECT_EQ(board->Play(9000, 8, 8), 1);
  EXPECT_EQ(board->GetState(), RLTRouletteBoard::State::Rotating);
  EXPECT_EQ(board->Play(100, 8, 8), 0) << "a spinning board refuses another spin";
  ASSERT_TRUE(
      StepUntil([&] { return board->GetState() != RLTRouletteBoard::State::Rotating; }, 30 * 9));
  EXPECT_LT(AngleDistance(Angle(), 0), 0.01f);
  ASSERT_TRUE(board->ResultItem());
  EXPECT_EQ(board->ResultItem()->Id(), 1);
  ASSERT_TRUE(StepUntil([&] { return board->GetState() == RLTRouletteBoard::State::Idle; }));
}

// The target is absolute, not added to the start: 12345 ends at 90 - 123.45 = -33.45, the same as
// 326.55. Boards that begin at different angles therefore stop alike.
TEST_F(RLTBoard, TheSameAngleEndsAtTheSameWheelAngleFromAnyStart) {
  board->Init(Ratios({1, 2, 3, 4}));
  for (float start : {0.0f, 90.0f, 271.5f, -45.0f}) {
    board->SetAngle(start);
    ASSERT_TRUE(SpinToIdle(12345)) << start;
    EXPECT_LT(AngleDistance(Angle(), 90 - 123.45f), 0.01f) << "from " << start;
  }
  // And from wherever the last spin left it.
  ASSERT_TRUE(SpinToIdle(35999));
  EXPECT_LT(AngleDistance(Angle(), 90 - 359.99f), 0.01f);
}

TEST_F(RLTBoard, ANewSpinFromAnUnconfirmedResultDropsItsContinuation) {
  board->Init(Ratios({1, 1, 1}));
  std::vector<std::function<void()>> continuations;
  // Storing the continuation instead of calling it keeps the board in Result, which is the state
  // the next Play has to interrupt.
  board->OnDraw = [&](RLTRouletteItem*, std::function<void()> next) {
    continuations.push_back(std::move(next));
  };
  board->Play(1000, 8, 8);
  ASSERT_TRUE(StepUntil([&] { return !continuations.empty(); }, 30 * 10));
  EXPECT_EQ(board->GetState(), RLTRouletteBoard::State::Result);
  // 200 degrees lies in the second of three sectors (120 to 240), hence id 2. The board accepts a
  // spin from Result, though not from Rotating.
  EXPECT_EQ(board->Play(20000, 8, 8), 2);
  continuations.front()();  // the old result confirmed late
  EXPECT_EQ(board->GetState(), RLTRouletteBoard::State::Rotating);
  ASSERT_TRUE(StepUntil([&] { return continuations.size() == 2; }, 30 * 10));
  continuations.back()();
  ASSERT_TRUE(StepUntil([&] { return board->GetState() == RLTRouletteBoard::State::Idle; }));
}

// 150 degrees lies in the second third, so item 2 is decided at the start. Rebuilding replaces the
// sectors and items under the running spin; the stop angle must stay 90 - 150, and the result must
// be an item of the new wheel with the id decided earlier.
TEST_F(RLTBoard, RebuildingDuringASpinKeepsTheSpinAndFindsTheResultById) {
  board->Init(Ratios({1, 1, 1}));
  EXPECT_EQ(board->Play(15000, 8, 8), 2);
  Step(30);
  board->UpdateItems(Ratios({1, 1, 1, 1}));  // the record replaced mid-spin
  ASSERT_TRUE(
      StepUntil([&] { return board->GetState() != RLTRouletteBoard::State::Rotating; }, 30 * 9));
  EXPECT_LT(AngleDistance(Angle(), 90 - 150.0f), 0.01f);
  ASSERT_TRUE(board->ResultItem());
  EXPECT_EQ(board->ResultItem()->Id(), 2);
}

TEST_F(RLTBoard, TheResultShowsThroughTheMaskUnderThePointer) {
  // The ratios add up to 10, so one part is 36 degrees: Ramen takes 0 to 72, Sushi ends at 108 and
  // Curry at 144. The 140 degrees played below fall to Curry.
  Items items = {{1, 2, "Ramen", 1}, {2, 1, "Sushi", 2}, {3, 1, "Curry", 3},
                 {4, 3, "Pizza", 4}, {5, 1, "Udon", 5},  {6, 2, "Tacos", 6}};
  data->SetColorMaster(R"({"data":[{"id":3,"color":"#F2B134"},{"id":4,"color":"#5BBE6C"},)"
                       R"({"id":5,"color":"#A76BD8"},{"id":6,"color":"#F07FB0"}]})");
  board->Init(items);
  std::function<void()> confirm;
  // Holding the continuation keeps the mask up while the picture is taken; calling it at the end
  // releases the board.
  board->OnDraw = [&](RLTRouletteItem*, std::function<void()> next) { confirm = std::move(next); };
  board->Play(14000, 8, 8);  // 140 degrees: inside Curry's sector (120 to 150)
  ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(confirm); }, 30 * 10));
  EXPECT_EQ(board->ResultItem()->Id(), 3);
  EXPECT_TRUE(board->_maskLayer->ActiveSelf());
  engine::render::HeadlessRenderer renderer(1080, 1920);
  ASSERT_TRUE(renderer.Ok());
  auto picture = renderer.Render(world);
  ASSERT_TRUE(picture);
  renderer.SaveScreenshot(OutputPath("roulette_board_result.png"));
  // Just below the pointer the result's colour shows, lit; a sector away it is dimmed.
  const int cx = 540, top = 960 - 120 - 430;
  // The sample lies at x 540, y 470. Curry's colour #F2B134 has red 0.95 and green 0.69, so both
  // bounds hold only if it is hardly dimmed.
  engine::Color under = picture->GetPixel(cx, top + 60);
  EXPECT_GT(under.r, 0.8f);
  EXPECT_GT(under.g, 0.6f);
  // At full strength the channels of each listed colour add up to more than 1.5, so a sum below
  // 1.2 means the mask covers this spot.
  engine::Color aside = picture->GetPixel(cx + 300, top + 250);
  EXPECT_LT(aside.r + aside.g + aside.b, 1.2f);
  confirm();
  ASSERT_TRUE(StepUntil([&] { return board->GetState() == RLTRouletteBoard::State::Idle; }));
}

// Without sectors there is no result to stop on, so Play refuses and the state does not change.
TEST_F(RLTBoard, AnEmptyListNeverSpins) {
  board->Init({});
  EXPECT_EQ(board->Play(100, 8, 8), 0);
  EXPECT_EQ(board->GetState(), RLTRouletteBoard::State::Idle);
}

TEST_F(RLTBoard, TheChaseLightsSevenLampsAndMovesOnEveryTenthOfASecond) {
  board->Init(Ratios({1, 1}));
  Step(2);
  RLTLampManager* lamps = board->_lampManager.Get();
  const auto& around = lamps->AroundLamps();
  ASSERT_EQ(around.size(), 20u);
  // Collects the indexes of the lamps that are on, in ring order, so a whole pattern can be
  // compared at once.
  auto lit = [&] {
    std::vector<int> on;
    for (size_t i = 0; i < around.size(); ++i)
      if (around[i]->IsOn()) on.push_back(static_cast<int>(i));
    return on;
  };
  lamps->Rotate(6);
  Step(7);
  EXPECT_EQ(lit(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  // Waits for the next lamp instead of a fixed frame. Seven stay lit: when 7 comes on, 0 goes off.
  ASSERT_TRUE(StepUntil([&] { return around[7]->IsOn(); }, 10));
  EXPECT_EQ(lit(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  // Blinking takes over from the chase at once and begins with all twenty lamps on.
  lamps->BlinkAll();
  EXPECT_FALSE(lamps->IsRotating());
  EXPECT_EQ(lit().size(), 20u);
}

}  // namespace
}  // namespace roulette
