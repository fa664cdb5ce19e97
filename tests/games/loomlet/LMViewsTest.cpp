// The word chain's views: the strip's letter boxes, the result words and the turn order.
#include <gtest/gtest.h>

#include <string>

#include "LMSessionWorlds.h"
#include "engine/GameObject.h"
#include "frame/content/AssetManager.h"
#include "games/loomlet/GameScene.h"
#include "games/loomlet/views/GameResult.h"
#include "games/loomlet/views/LoadingDrawer.h"
#include "games/loomlet/views/Picture.h"
#include "server/UserDataManager.h"

namespace loomlet::testing {
namespace {

// Builds the named asset with no parent and hands back its T component. An unknown name gives null
// instead of a crash, so the loops below assert on the result before they use the cell.
template <class T>
T* Make(const char* name) {
  engine::GameObject* go = common::AssetManager::InstantiateByName(name, nullptr);
  return go ? go->GetComponent<T>() : nullptr;
}

TEST(LMViews, HintBoxesResultWordsAndTurnNumbers) {
  LMSessionWorlds w;
  ASSERT_TRUE(w.Start());
  // The body runs inside the owner's world scope, which In holds open for the call. A failed
  // ASSERT in here leaves only the lambda, not the test.
  w.In(w.owner, [] {
    // One box is shown for each letter, counted in characters and not in UTF-8 bytes. Five letters
    // fill the first line with the second still hidden, and the sixth letter of さくらんぼう brings the
    // second line out.
    struct HintCase {
      const char* word;
      bool secondLine;
      int boxes;
    } hints[] = {
        {"", false, 0}, {"ねこ", false, 2}, {"かたつむり", false, 5}, {"さくらんぼう", true, 6}};
    for (const HintCase& c : hints) {
      auto* cell = Make<Picture>("LMGameDrawerCell");
      ASSERT_NE(cell, nullptr);
      GameOrderData turn;
      turn.order = 1;
      turn.text = c.word;
      cell->Init(turn, "owner", 2);
      EXPECT_EQ(cell->_hint->_layout2->ActiveSelf(), c.secondLine) << c.word;
      EXPECT_EQ(cell->_hint->ShownBoxes(), c.boxes) << c.word;
      EXPECT_FALSE(cell->IsCurrentLook());
      // Init was given 2 while the turn's order is 1, so the cell did not look current. Passing
      // the turn's own order here switches the look on.
      cell->UIUpdate(turn, 1);
      EXPECT_TRUE(cell->IsCurrentLook());
    }

    // The result word breaks after five letters, as the hint boxes do: six letters become さくらんぼ
    // and う.
    struct WordCase {
      const char* word;
      const char* first;
      const char* second;
      bool twoLines;
    } words[] = {{"かたつむり", "かたつむり", "", false},
                 {"さくらんぼう", "さくらんぼ", "う", true}};
    for (const WordCase& c : words) {
      auto* cell = Make<PictureReuslt>("LMGameResultCell");
      ASSERT_NE(cell, nullptr);
      GameOrderData turn;
      turn.order = 1;
      turn.user_id = common::UserDataManager::UserID();
      turn.text = c.word;
      turn.chain_success = true;
      cell->Init(&turn, nullptr);
      EXPECT_EQ(cell->_resultWord->FirstLine(), c.first);
      EXPECT_EQ(cell->_resultWord->SecondLine(), c.second);
      EXPECT_EQ(cell->_resultWord->SecondLayoutShown(), c.twoLines);
      EXPECT_TRUE(cell->_resultArrow->IsOk());
      EXPECT_TRUE(cell->_userRoot->ActiveSelf());
    }
    auto* blank = Make<PictureReuslt>("LMGameResultCell");
    blank->Init(nullptr, nullptr);
    EXPECT_TRUE(blank->IsBlank());

    auto* order = Make<LoadingDrawer>("LMLoadingDrawer");
    ASSERT_NE(order, nullptr);
    StartGameData game;
    game.first_character = "り";
    // Orders 7 and 8 must still read 01 and 02. The first turn belongs to the local user and the
    // second to id 999, which gives one User cell and one Other cell.
    for (int i = 0; i < 2; ++i) {
      GameOrderData turn;
      turn.order = 7 + i;  // numbers are positions, not orders
      turn.user_id = i == 0 ? common::UserDataManager::UserID() : 999;
      game.orders.push_back(turn);
    }
    order->Init(game);
    auto cells = order->Cells();
    // The grid has a fixed size: the start letter, then room for 24 turns. With two turns in the
    // game, cells 3 to 24 stay blank.
    ASSERT_EQ(cells.size(), 25u);
    EXPECT_EQ(cells[0]->Type, Constants::DrawerCellType::Start);
    EXPECT_EQ(cells[0]->Letter, "り");
    EXPECT_EQ(cells[1]->Type, Constants::DrawerCellType::User);
    EXPECT_EQ(cells[1]->OrderText(), "01");
    EXPECT_EQ(cells[2]->Type, Constants::DrawerCellType::Other);
    EXPECT_EQ(cells[2]->OrderText(), "02");
    EXPECT_EQ(cells[3]->Type, Constants::DrawerCellType::Blank);
    EXPECT_EQ(cells[24]->Type, Constants::DrawerCellType::Blank);
  });
}

}  // namespace
}  // namespace loomlet::testing
