// The map loader's reading and refusals, the builder's tiles and lookups, and the packaged map.
#include <gtest/gtest.h>

#include <string>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "games/tank_coop/Constants.h"
#include "games/tank_coop/TBCTemplates.h"
#include "games/tank_coop/map/TiledLoader.h"
#include "games/tank_coop/map/TiledMapBuilder.h"

using common::TiledLoader;
using common::TiledMapBuilder;

namespace {

// A map of one tile layer `layer` (its members as JSON text) and the given extra layers.
std::string MapText(const std::string& layer, int width = 3, int height = 2,
                    const std::string& extra = "") {
  // `extra` lands in front of the tile layer and so has to bring its own trailing comma. The width
  // and height arguments are the map's; the layer states its own inside `layer`.
  return R"({"width":)" + std::to_string(width) + R"(,"height":)" + std::to_string(height) +
         R"(,"infinite":false,"orientation":"orthogonal","layers":[)" + extra +
         R"({"type":"tilelayer","name":"field",)" + layer + "}]}";
}

// The ids run row by row, so index 4 = 1 * 3 + 1 is the single floor tile at cell (1, 1), with
// wall everywhere else.
const std::string kPartLayer = R"("width":3,"height":2,"data":[7,7,7,7,2,7])";

// Holds a current world with an empty builder for the tests that place tiles. Templates are
// registered before the builder is told which tile id stands for which name. The parsing tests do
// without this fixture, as Parse takes only text and returns a map or a reason.
struct MapWorld : ::testing::Test {
  engine::ManualClock clock;
  engine::World world{clock, "map"};
  engine::World::Scope scope{world};
  TiledMapBuilder* builder = nullptr;
  void SetUp() override {
    engine::Log::SetConsole(false);
    tank_coop::RegisterTankTemplates();
    builder = engine::GameObject::Create("Field")->AddComponent<TiledMapBuilder>();
    builder->SetTemplates({{2, "TBCFloorTile"}, {7, "TBCWallTile"}});
    builder->SetTileSize(tank_coop::Constants::GridSize);
  }
};

}  // namespace

TEST(TiledLoader, ReadsTileLayersAndRefusesWhatItCannotReadSafely) {
  struct Case {
    const char* name;
    std::string text;
    bool read;
    const char* error;  // a part of the reason when refused
  };
  // Some refusals guard against a wrong but plausible reading: 4294967298 is 2^32 + 2, which cut
  // to 32 bits would pass as floor. The huge layer has 10^10 cells, more than 32 bits can count,
  // and is refused for its size rather than for its missing ids.
  const Case cases[] = {
      {"the 3 x 2 layer", MapText(kPartLayer), true, ""},
      {"an object layer is skipped",
       MapText(kPartLayer, 3, 2, R"({"type":"objectgroup","objects":[]},)"), true, ""},
      {"csv is the plain form", MapText(R"("encoding":"csv",)" + kPartLayer), true, ""},
      {"base64", MapText(R"("width":3,"height":2,"encoding":"base64","data":"AAAA")"), false,
       "base64"},
      {"compressed", MapText(R"("compression":"zlib",)" + kPartLayer), false, "compressed"},
      {"chunked", MapText(R"("width":3,"height":2,"chunks":[])"), false, "chunked"},
      {"too few ids", MapText(R"("width":3,"height":2,"data":[7,7,7,7,2])"), false, "holds 5"},
      {"too many ids", MapText(R"("width":3,"height":2,"data":[7,7,7,7,2,7,7])"), false, "holds 7"},
      {"a negative id", MapText(R"("width":3,"height":2,"data":[7,7,7,7,-2,7])"), false, "whole"},
      {"a text id", MapText(R"("width":3,"height":2,"data":[7,7,7,7,"2",7])"), false, "whole"},
      {"an id past 32 bits", MapText(R"("width":3,"height":2,"data":[7,7,7,7,4294967298,7])"),
       false, "range"},
      {"no size", MapText(R"("data":[])"), false, "width and height"},
      {"a huge layer", MapText(R"("width":100000,"height":100000,"data":[])"), false,
       "width and height"},
      {"an infinite map", R"({"width":3,"height":2,"infinite":true,"layers":[]})", false,
       "infinite"},
      {"not JSON", "{\"width\":", false, "JSON"},
      {"no layers", R"({"width":3,"height":2})", false, "layers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    auto map = TiledLoader::Parse(c.text, error);
    EXPECT_EQ(map.has_value(), c.read) << error;
    if (c.read) {
      // One layer even in the case with an object layer, which is dropped and not kept as an empty
      // entry. The assert also guards the index below.
      ASSERT_EQ(map->layers.size(), 1u);
      EXPECT_EQ(map->layers[0].data, (std::vector<int32_t>{7, 7, 7, 7, 2, 7}));
    } else {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
}

TEST(TiledLoader, MasksTheEditorsFlipBitsOffTileIds) {
  // Floor flipped horizontally, vertically, diagonally and rotated: still the floor tile.
  std::string layer =
      R"("width":3,"height":2,"data":[2147483655,1073741831,536870919,268435458,2,0])";
  // The first four ids are 2^31 + 7, 2^30 + 7, 2^29 + 7 and 2^28 + 2, so clearing the top four
  // bits leaves 7, 7, 7 and 2. The first is beyond a signed 32-bit int and must still be read,
  // unlike an id past 32 bits. An empty cell stays 0.
  std::string error;
  auto map = TiledLoader::Parse(MapText(layer), error);
  ASSERT_TRUE(map) << error;
  EXPECT_EQ(map->layers[0].data, (std::vector<int32_t>{7, 7, 7, 2, 2, 0}));
}

TEST_F(MapWorld, TheBuilderPlacesTilesByCellAndReadsThemBack) {
  std::string error;
  auto map = TiledLoader::Parse(MapText(kPartLayer), error);
  ASSERT_TRUE(map);
  builder->Build(*map);
  // Tiles carry their template's name, and this map has one floor tile, so the lookup has a single
  // answer: cell (1, 1), at x = 2 and z = -2.
  engine::GameObject* floor = builder->gameObject()->Find("TBCFloorTile");
  ASSERT_NE(floor, nullptr);
  EXPECT_FLOAT_EQ(floor->transform().Position().x, 2);
  EXPECT_FLOAT_EQ(floor->transform().Position().z, -2);
  EXPECT_EQ(builder->gameObject()->ChildCount(), 6u);
  struct Read {
    int x, y, layer, id;
  };
  // Everything outside the map or its layers reads 0. Each axis needs its own check: (3, 0) as a
  // flat index would be 3, which is the wall at (0, 1).
  for (Read r : {Read{1, 1, 0, 2}, Read{0, 0, 0, 7}, Read{-1, 0, 0, 0}, Read{3, 0, 0, 0},
                 Read{0, 2, 0, 0}, Read{0, 0, 1, 0}, Read{0, 0, -1, 0}})
    EXPECT_EQ(builder->GetTileId(r.x, r.y, r.layer), r.id) << r.x << "," << r.y << " " << r.layer;
}

TEST_F(MapWorld, WithoutAMapEveryCellReadsNothing) {
  // A map that is not there gives an empty result, and the builder, never having built one,
  // answers 0 for a cell too.
  EXPECT_FALSE(TiledLoader::Load("Test/no-such-map"));
  EXPECT_EQ(builder->GetTileId(1, 1, 0), 0);
}

TEST_F(MapWorld, ThePackagedMapIsWalledRoundWithFloorAtBothStartsAndTheirFirstSteps) {
  auto map = TiledLoader::Load("Test/tankcoop001");
  ASSERT_TRUE(map);
  EXPECT_EQ(map->width, 10);
  EXPECT_EQ(map->height, 10);
  builder->Build(*map);
  const int wall = static_cast<int>(tank_coop::Constants::TileId::Wall);
  const int floor = static_cast<int>(tank_coop::Constants::TileId::Floor);
  // One index walks all four edges of the 10 x 10 map at once.
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(builder->GetTileId(i, 0, 0), wall);
    EXPECT_EQ(builder->GetTileId(i, 9, 0), wall);
    EXPECT_EQ(builder->GetTileId(0, i, 0), wall);
    EXPECT_EQ(builder->GetTileId(9, i, 0), wall);
  }
  // The duel's starts are (1, 8) and (8, 1); (1, 7) and (8, 2) are the cells that their first
  // steps lead to.
  for (auto [x, y] : {std::pair{1, 8}, {1, 7}, {8, 1}, {8, 2}})
    EXPECT_EQ(builder->GetTileId(x, y, 0), floor) << x << "," << y;
  int inner = 0;
  // Counts walls among the 64 cells inside the border; the comparison adds 1 for a wall and 0
  // otherwise, so one obstacle is enough to pass.
  for (int y = 1; y < 9; ++y)
    for (int x = 1; x < 9; ++x) inner += builder->GetTileId(x, y, 0) == wall;
  EXPECT_GT(inner, 0);
}
