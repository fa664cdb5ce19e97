// Grid steps and turns, the tank lists, free cells and the respawn cell, in one world without a
// room.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "frame/content/AssetManager.h"
#include "games/tank_coop/TBCTemplates.h"
#include "games/tank_coop/field/TBCFieldManager.h"
#include "games/tank_coop/field/TBCTankManager.h"
#include "games/tank_coop/map/TiledLoader.h"
#include "games/tank_coop/map/TiledMapBuilder.h"
#include "games/tank_coop/tank/TBCPlayerTank.h"
#include "games/tank_coop/tank/TBCPlayerTurret.h"
#include "platform/realtime/NetworkView.h"

using tank_coop::ControllType;
using tank_coop::GridPos;
using tank_coop::TBCPlayerTank;

namespace {

// One world on a hand-driven clock: nothing moves until Step advances it, so a test decides
// exactly how far a move has got. The order of the first three members matters, since the world
// needs the clock and the scope needs the world; destruction runs the other way, so the scope ends
// first. Tests lay a map with UseMap or CreateField, place tanks with Tank and read the results
// back after enough frames.
struct Field : ::testing::Test {
  engine::ManualClock clock;
  engine::World world{clock, "grid"};
  engine::World::Scope scope{world};
  common::TiledMapBuilder* builder = nullptr;
  tank_coop::TBCTankManager* tanks = nullptr;
  tank_coop::TBCFieldManager* field = nullptr;

  void SetUp() override {
    engine::Log::SetConsole(false);
    tank_coop::RegisterTankTemplates();
    auto* root = engine::GameObject::Create("TankGame");
    builder = root->AddComponent<common::TiledMapBuilder>();
    tanks = root->AddComponent<tank_coop::TBCTankManager>();
    field = root->AddComponent<tank_coop::TBCFieldManager>();
    Step();
  }
  // Rows of tile ids as digits, 1 for 7 (wall) and 0 for 2 (floor), other digits as they stand.
  void UseMap(std::vector<std::string> rows) {
    // The ids run row by row: {"01", "10"} becomes 2,7,7,2 with width 2 and height 2. The width is
    // taken from the first row, so there must be at least one row and all must be equally long.
    std::string data;
    for (const auto& r : rows)
      for (char c : r)
        data += std::string(data.empty() ? "" : ",") + (c == '1'   ? "7"
                                                        : c == '0' ? "2"
                                                                   : std::string(1, c));
    std::string text = R"({"width":)" + std::to_string(rows[0].size()) + R"(,"height":)" +
                       std::to_string(rows.size()) + R"(,"layers":[{"type":"tilelayer","width":)" +
                       std::to_string(rows[0].size()) + R"(,"height":)" +
                       std::to_string(rows.size()) + R"(,"data":[)" + data + "]}]}";
    std::string error;
    auto map = common::TiledLoader::Parse(text, error);
    ASSERT_TRUE(map) << error;
    builder->Build(*map);
  }
  // Puts the tank on `at` directly, without a move and without asking for floor there; the respawn
  // test uses this to park one outside its map. There is no room to hand out view ids, so a test
  // that depends on them passes its own, and 0 leaves the view's id alone.
  TBCPlayerTank* Tank(GridPos at, int32_t heading, int32_t viewId = 0) {
    engine::GameObject* g =
        common::AssetManager::InstantiateByName(TBCPlayerTank::kTemplate, nullptr);
    Step();
    if (viewId) g->GetComponent<platform::NetworkView>()->SetViewId(viewId);
    auto* tank = g->GetComponent<TBCPlayerTank>();
    tank->ResetGridPosition(at, heading);
    return tank;
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      // The clock moves before the frame so that the frame sees the new time. Step(32) is about
      // 1.07 seconds, just past the one second that a step or a turn takes.
      clock.Advance(1.0 / 30);
      world.Frame();
    }
  }
};

}  // namespace

TEST_F(Field, ForwardFromTheFirstStartMovesOneCellInOneSecond) {
  ASSERT_TRUE(field->CreateField());
  TBCPlayerTank* tank = Tank({1, 8}, 0);
  EXPECT_TRUE(tank->Control(ControllType::MoveForward, false));
  EXPECT_FALSE(tank->Control(ControllType::MoveForward, false)) << "busy until the step ends";
  Step(32);
  EXPECT_EQ(tank->GridPosition(), (GridPos{1, 7}));
  engine::Vec3 at = tank->gameObject()->transform().Position();
  // A cell is two units wide and rows run towards negative z, so cell (1, 7) lies at x = 1 * 2 and
  // z = -7 * 2.
  EXPECT_NEAR(at.x, 2, 1e-4);
  EXPECT_NEAR(at.y, 0, 1e-4);
  EXPECT_NEAR(at.z, -14, 1e-4);
  // A finished step clears the last control, while a refused one leaves it set, as
  // OnlyFloorTakesAStep checks.
  EXPECT_EQ(tank->LastControl(), ControllType::None);
}

TEST_F(Field, TurnsWrapAroundTheFourHeadings) {
  UseMap({"000", "000"});
  TBCPlayerTank* tank = Tank({1, 1}, 0);
  // The heading counts left turns modulo four, so this reads 1, 2, 3 and 0; the right turn after
  // it goes from 0 back to 3.
  for (int i = 1; i <= 4; ++i) {
    ASSERT_TRUE(tank->Control(ControllType::TurnLeft, false));
    Step(32);
    EXPECT_EQ(tank->GridAngle(), i % 4);
  }
  ASSERT_TRUE(tank->Control(ControllType::TurnRight, false));
  Step(32);
  EXPECT_EQ(tank->GridAngle(), 3);
  EXPECT_NEAR(tank->gameObject()->transform().EulerAngles().y, 90, 0.1f) << "-270 is +90";
}

TEST_F(Field, OnlyFloorTakesAStep) {
  // Row 1: a wall west, an unknown id 5 east; the map ends north and south of row 0 and 2.
  UseMap({"000", "105", "000"});
  struct Case {
    const char* name;
    GridPos from;
    int32_t heading;
    ControllType control;
    bool moves;
  };
  // Headings run 0 north, 1 west, 2 south, 3 east, so from (1, 1) heading 1 meets the wall at (0,
  // 1) and heading 3 the id 5 at (2, 1).
  const Case cases[] = {
      {"onto floor", {1, 1}, 0, ControllType::MoveForward, true},
      {"backwards onto floor", {1, 1}, 0, ControllType::MoveBack, true},
      {"into a wall", {1, 1}, 1, ControllType::MoveForward, false},
      {"onto an unknown tile", {1, 1}, 3, ControllType::MoveForward, false},
      {"off the north edge", {1, 0}, 0, ControllType::MoveForward, false},
      {"off the south edge", {1, 2}, 0, ControllType::MoveBack, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBCPlayerTank* tank = Tank(c.from, c.heading);
    EXPECT_EQ(tank->Control(c.control, false), c.moves);
    // Read before any frame runs, because a step that did start would clear it when it ends.
    EXPECT_EQ(tank->LastControl(), c.control) << "remembered either way";
    Step(32);
    EXPECT_EQ(tank->GridPosition() == c.from, !c.moves);
    // The frame after Destroy lets the tank go before the next case puts its own on the field,
    // often on the same cell.
    engine::Destroy(tank->gameObject());
    Step();
  }
}

TEST_F(Field, AForcedStepStartsWhileTheObjectIsStillTurning) {
  UseMap({"000", "000", "000"});
  TBCPlayerTank* tank = Tank({1, 1}, 0);
  ASSERT_TRUE(tank->Control(ControllType::TurnLeft, false));
  // Five frames are about 0.17 seconds, well inside the turn, so the plain step is refused as busy
  // and only the forced one starts.
  Step(5);
  EXPECT_FALSE(tank->Control(ControllType::MoveForward, false));
  EXPECT_TRUE(tank->Control(ControllType::MoveForward, true));
}

TEST_F(Field, TanksAreListedByViewIdAndCountsStartAtZero) {
  UseMap({"0"});
  // Added in the order 1002, 1001 but expected back as 1001, 1002: the list sorts by view id, not
  // by arrival. Both stand on the map's only cell, which the listing ignores.
  TBCPlayerTank* later = Tank({0, 0}, 0, 1002);
  TBCPlayerTank* earlier = Tank({0, 0}, 0, 1001);
  std::vector<bool> events;
  auto watch = tanks->UpdateTankListListener.Connect(
      [&](TBCPlayerTank*, bool added) { events.push_back(added); });
  EXPECT_EQ(tanks->AddTank(1, later), 0);
  EXPECT_EQ(tanks->AddTank(1, earlier), 0);
  EXPECT_EQ(tanks->GetTank(1, 0), earlier);
  EXPECT_EQ(tanks->GetTank(1, 1), later);
  EXPECT_EQ(tanks->GetTank(1, 2), nullptr);
  EXPECT_EQ(tanks->GetTank(2, 0), nullptr);
  EXPECT_EQ(tanks->GetDestroyedCount(2), 0);
  tanks->IncDestroyedCount(2);
  EXPECT_EQ(tanks->GetDestroyedCount(2), 1);
  EXPECT_TRUE(tanks->IsWin(1));
  EXPECT_FALSE(tanks->IsLose(2)) << "a team never listed has not lost";
  // The list drops a destroyed tank without being told to, and the listener hears of it as the
  // single `false` after the two additions.
  engine::Destroy(later->gameObject());
  Step();
  EXPECT_EQ(tanks->GetTank(1, 1), nullptr);
  EXPECT_EQ(events, (std::vector<bool>{true, true, false}));
}

TEST_F(Field, FreeCellsAreFloorInColumnOrder) {
  UseMap({"010", "000"});
  // The column is the outer loop: column 0 gives two cells, column 1 only (1, 1) because (1, 0) is
  // wall, then column 2 gives two more.
  EXPECT_EQ(field->GetSpaceList(false),
            (std::vector<GridPos>{{0, 0}, {0, 1}, {1, 1}, {2, 0}, {2, 1}}));
}

TEST_F(Field, TheRespawnCellIsFarFromTheHittersTankOrFromTheOwnStartWithoutOne) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    bool hitter;
    std::vector<GridPos> allowed;
  };
  // In the case without a hitter, the squared distances from (1, 8) are 65 for (0, 0), 64 for (1,
  // 0), 50 for (0, 1) and 49 for (1, 1), so the first three are allowed and the fourth just
  // misses. With no free cell at all the tank keeps its own cell, (3, 3).
  const Case cases[] = {
      // Two free cells: no shuffle, the farthest from the hitter at (0, 0).
      {"two cells", {"01", "10"}, true, {{1, 1}}},
      {"three far cells", {"0000000"}, true, {{6, 0}, {5, 0}, {4, 0}}},
      // No tank of team 2: team 1's start (1, 8) is the reference.
      {"no hitter",
       {"00", "00", "00", "00", "00", "00", "00", "00", "00"},
       false,
       {{0, 0}, {1, 0}, {0, 1}}},
      {"no free cell", {"1"}, true, {{3, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseMap(c.rows);
    TBCPlayerTank* tank = Tank({3, 3}, 0, 0);
    tank->SetTeamId(1);
    TBCPlayerTank* hitter = nullptr;
    if (c.hitter) {
      hitter = Tank({0, 0}, 0, 0);
      hitter->SetTeamId(2);
      tanks->AddTank(2, hitter);
    }
    // The pick may differ among the farthest three, so it is drawn repeatedly and each draw has to
    // be in the allowed set.
    for (int i = 0; i < 10; ++i) {
      GridPos cell = tank->ChooseRespawnCell(2);
      EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), cell), c.allowed.end())
          << cell.x << "," << cell.y;
    }
    engine::Destroy(tank->gameObject());
    // The hitter must be off team 2's list before the next case, or "no hitter" would measure from
    // a tank left over from the case before it.
    if (hitter) engine::Destroy(hitter->gameObject());
    Step();
  }
}
