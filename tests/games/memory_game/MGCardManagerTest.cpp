// The memory card grid: layouts, sprites, turning, hiding taken cards and the pair flight.
#include <gtest/gtest.h>

#include <vector>

#include "games/memory_game/data/MGGameDataManager.h"
#include "games/memory_game/grid/MGCardManager.h"
#include "games/memory_game/grid/MGGridTemplates.h"
#include "support/HostedWorld.h"
#include "ui/cards/CardArt.h"

namespace memorygame::testing {
namespace {

using Suit = common::Constants::PlayingCardType;

// The fixture's SetUp registers the grid templates before it builds the grid, adds the data
// manager, and steps the world once so that a test starts with objects that have had their first
// frame. The hosted world is the first member, so it exists before SetUp creates anything and is
// destroyed last. The grid and data pointers are plain observers and are not deleted here.
class MGCardManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGridTemplates();
    atlas = common::CardArt::BuildCardsAtlas();
    grid = BuildCardGrid(nullptr, 5, 9);
    data = engine::GameObject::Create("MGGameDataManager")->AddComponent<MGGameDataManager>();
    hosted.Step();
  }
  // Ids count from 1, and neighbours share a number, so each odd id and the one after it form a
  // pair. Index 2 and 3 both give 2 / 2 % 13 + 1 = 2, a spade and a clover. Numbers wrap after 26
  // cards, so cards 27 and 28 are 1 again.
  static std::vector<MGCardData> Cards(int count) {
    std::vector<MGCardData> cards;
    for (int i = 0; i < count; ++i) {
      MGCardData c;
      c.card_id = i + 1;
      c.card_type = i % 2 ? Suit::Clover : Suit::Spade;
      c.card_number = i / 2 % 13 + 1;
      cards.push_back(c);
    }
    return cards;
  }

  HostedWorld hosted;
  std::shared_ptr<engine::render::SpriteAtlas> atlas;
  MGCardManager* grid = nullptr;
  MGGameDataManager* data = nullptr;
};

TEST(MGCardManagerLayout, EachCountTakesItsLayoutAndEachSuitItsFace) {
  struct Case {
    size_t count;
    int layout;
  } cases[] = {{12, 0}, {13, 1}, {16, 1}, {17, 2}, {20, 2}, {21, 3}, {30, 3}, {31, 4}, {40, 4}};
  // The counts sit on both sides of each limit: 12 still takes layout 0, while 13 already takes
  // layout 1.
  for (const auto& c : cases) EXPECT_EQ(MGCardManager::LayoutIndex(c.count), c.layout) << c.count;
  EXPECT_EQ(MGCardManager::FrontSpriteName(Suit::Spade, 7), "club_7");
  EXPECT_EQ(MGCardManager::FrontSpriteName(Suit::Clover, 7), "clover_7");
  EXPECT_EQ(MGCardManager::FrontSpriteName(Suit::Heart, 12), "heart_12");
  EXPECT_EQ(MGCardManager::FrontSpriteName(Suit::Dia, 1), "dia_1");
  EXPECT_EQ(MGCardManager::FrontSpriteName(Suit::Joker, 1), "");
}

TEST_F(MGCardManagerTest, TheGridIsBuiltOnceUnlessForcedWithTheAtlasFaces) {
  grid->Initialize(Cards(12), atlas, false);
  ASSERT_EQ(grid->MGCardList().size(), 12u);
  EXPECT_EQ(grid->CardRoot(), grid->_cardRoots[0].Get());
  EXPECT_TRUE(grid->CardRoot()->ActiveSelf());
  EXPECT_FALSE(grid->_cardRoots[1]->ActiveSelf());
  // Used only before the forced rebuild below, because it may refer into a card that the rebuild
  // replaces.
  const MGCardData& first = grid->GetMGCard(1)->CardData();
  EXPECT_EQ(first.frontSprite, atlas->GetSprite("club_1"));
  EXPECT_EQ(grid->GetMGCard(2)->CardData().frontSprite, atlas->GetSprite("clover_1"));
  EXPECT_EQ(first.backSprite, atlas->GetSprite("card"));
  EXPECT_TRUE(grid->GetMGCard(1)->IsFaceDown());

  grid->Initialize(Cards(30), atlas, false);
  EXPECT_EQ(grid->MGCardList().size(), 12u) << "built already";
  grid->Initialize(Cards(30), atlas, true);
  hosted.Step();
  EXPECT_EQ(grid->MGCardList().size(), 30u);
  // 30 cards fall in the 21 to 30 range, hence root 3, and root 0 has to go inactive or both grids
  // would show.
  EXPECT_EQ(grid->CardRoot(), grid->_cardRoots[3].Get());
  EXPECT_EQ(grid->CardRoot()->Children().size(), 30u);
  EXPECT_FALSE(grid->_cardRoots[0]->ActiveSelf());
  EXPECT_EQ(grid->GetMGCard(99), nullptr);
}

TEST_F(MGCardManagerTest, TurningATurnedCardCompletesAtOnceAndTakenCardsStayHidden) {
  grid->Initialize(Cards(12), atlas, false);
  int done = 0;
  grid->FaceUp(3, [&] { ++done; });
  grid->FaceUp(3, [&] { ++done; });
  // No step runs between the calls and this check, so both completions ran inside FaceUp itself.
  EXPECT_EQ(done, 2);
  EXPECT_TRUE(grid->GetMGCard(3)->IsFaceUp());
  EXPECT_TRUE(grid->GetMGCard(3)->_playingCard->_faceUpObj->ActiveSelf());
  grid->FaceUp(99, [&] { ++done; });
  EXPECT_EQ(done, 2) << "a missing card never completes";

  data->SetMemoryGameData(
      R"({"memory_game":{"card_list":[{"card_id":3,"acquired_user_id":5,"card_type":1,"card_number":2},)"
      R"({"card_id":4,"acquired_user_id":5,"card_type":3,"card_number":2}]}})");
  // The first pick, 1, is turned up and 0 stands for no second pick. Cards 3 and 4 are hidden
  // because the record names a taker for them.
  grid->SyncGameData(1, 0);
  EXPECT_TRUE(grid->GetMGCard(1)->IsFaceUp());
  EXPECT_TRUE(grid->GetMGCard(3)->IsHidden());
  EXPECT_TRUE(grid->GetMGCard(4)->IsHidden());
  EXPECT_FALSE(grid->GetMGCard(2)->IsHidden());
  // Hidden and face down are separate: turning the cards down must not bring taken ones back.
  for (const MGCardData& c : data->CardList()) grid->SetMGCardData(c, true);
  EXPECT_TRUE(grid->GetMGCard(3)->IsHidden()) << "turned down, still hidden";
  EXPECT_TRUE(grid->GetMGCard(3)->IsFaceDown());
  EXPECT_TRUE(grid->GetMGCard(3)->gameObject()->ActiveSelf()) << "it keeps its slot";
}

TEST_F(MGCardManagerTest, APairFliesAsFaceUpCopiesThatGoWhenBothHaveLanded) {
  grid->Initialize(Cards(12), atlas, false);
  hosted.Step();
  int landed = 0;
  grid->Acquire(1, 2, {540, 1700, 0}, [&] { ++landed; });
  EXPECT_TRUE(grid->GetMGCard(1)->IsHidden());
  EXPECT_TRUE(grid->GetMGCard(2)->IsHidden());
  engine::GameObject* area = grid->_flightRoot.Get();
  std::vector<MGCard*> copies;
  // Other objects may live under the flight root, so only children with a card component count as
  // copies.
  for (engine::GameObject* child : area->Children())
    if (auto* c = child->GetComponent<MGCard>()) copies.push_back(c);
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_TRUE(copies[0]->IsFaceUp());
  hosted.Step(15);
  // One callback for the pair, not one per card. The copies are looked for a step later.
  EXPECT_EQ(landed, 1);
  hosted.Step();
  int left = 0;
  for (engine::GameObject* child : area->Children())
    left += child->GetComponent<MGCard>() != nullptr;
  EXPECT_EQ(left, 0);
}

}  // namespace
}  // namespace memorygame::testing
