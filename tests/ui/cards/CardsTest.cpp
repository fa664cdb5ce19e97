/*
 * Cards are built from a suit and a number, put on a 1080 by 1920 canvas, and checked for the
 * sprite they show, the clicks they take and the copies they make. The usual path runs from a
 * PlayingCardData record through the provider, which makes the view, to the sprite in the view's
 * _cardImage. SetUp gives the provider its prefab and then its atlas, so tests can make views
 * straight away. The PlayingCard test builds its card from CardArt and hands it sprites itself,
 * and the last test renders a spread and samples its pixels.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "frame/data/Constants.h"
#include "support/LoggedWorld.h"
#include "ui/cards/CardArt.h"
#include "ui/cards/CardManager.h"
#include "ui/cards/CardView.h"
#include "ui/cards/CardViewProvider.h"
#include "ui/cards/PlayingCard.h"

using common::CardArt;
using common::CardView;
using common::PlayingCardData;
using Suit = common::Constants::PlayingCardType;

namespace {

// Name forwards to GetSpriteName, so a test can compare a sprite found in the atlas with the name
// the provider derives for the same suit and number.
class TestCardProvider : public common::CardViewProvider<TestCardProvider> {
 public:
  std::string Name(Suit type, int number) const { return GetSpriteName(type, number); }
};

// A concrete type for the manager template, so that Instance() can be called on it and compared
// with the component that was added.
class TestCardManager : public common::CardManager<TestCardManager> {};

}  // namespace

struct Cards : LoggedWorld {
  engine::GameObject* screen = nullptr;
  TestCardProvider* provider = nullptr;
  std::shared_ptr<engine::render::SpriteAtlas> atlas;

  Cards() : LoggedWorld("player") {}
  void SetUp() override {
    engine::Screen::SetSize(1080, 1920);
    CardArt::Register();
    screen = MakeScreenCanvas();
    provider = engine::GameObject::Create("CardViewProvider")->AddComponent<TestCardProvider>();
    provider->_cardViewPrefab = std::make_shared<Template>(std::string(CardArt::CardViewTemplate),
                                                           std::string(CardArt::CardViewTemplate));
    atlas = CardArt::BuildCardsAtlas();
    provider->Initialize(atlas);
    Step();
  }
  // Only the suit and number are filled in; frontSprite and backSprite keep their defaults. The
  // PlayingCard test relies on this for its record without sprites.
  static PlayingCardData Card(Suit type, int number) {
    PlayingCardData d;
    d.card_type = type;
    d.card_number = number;
    return d;
  }
  // Returns null when the provider makes no object, so callers assert on the result before using
  // it. The view is parented to the canvas here, after its creation.
  CardView* MakeView(Suit type, int number) {
    engine::GameObject* go = provider->CreateCardView(Card(type, number));
    if (!go) return nullptr;
    go->SetParent(screen);
    return go->GetComponent<CardView>();
  }
};

TEST_F(Cards, SpriteNamesFollowTheSuitPrefixesIncludingTheSpadesClubPrefix) {
  struct Case {
    Suit type;
    int number;
    const char* name;
  };
  // Spades take the Club prefix while clubs take Clover, so the two black suits never share a
  // name. Numbers are padded to two digits: 7 gives "07" and 10 stays "10". A joker gives an empty
  // name.
  const Case cases[] = {
      {Suit::Spade, 1, "Card_Club_01"},  {Suit::Clover, 1, "Card_Clover_01"},
      {Suit::Heart, 1, "Card_Heart_01"}, {Suit::Spade, 12, "Card_Club_12"},
      {Suit::Dia, 10, "Card_Dia_10"},    {Suit::Dia, 7, "Card_Dia_07"},
      {Suit::Dia, 13, "Card_Dia_13"},    {Suit::Joker, 1, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(provider->Name(c.type, c.number), c.name);
}

TEST_F(Cards, EveryTypeAndNumberHasItsFaceAndTheSharedBack) {
  ASSERT_NE(provider->GetBackSprite(), nullptr);
  EXPECT_EQ(provider->GetBackSprite()->name, "card");
  // Every face under its own name and the memory grid's short one, and the back.
  EXPECT_EQ(atlas->sprites.size(), 2u * 4u * 13u + 1u);
  // Both keys must lead to the same sprite object, not just to equal pictures. The short key is
  // lower case and unpadded, so club_7 pairs with Card_Club_07. With 52 faces under two keys each
  // and one back, the atlas holds 105 entries.
  EXPECT_EQ(atlas->GetSprite("club_7"), atlas->GetSprite("Card_Club_07"));
  EXPECT_EQ(atlas->GetSprite("clover_7"), atlas->GetSprite("Card_Clover_07"));
  EXPECT_EQ(atlas->GetSprite("heart_12"), atlas->GetSprite("Card_Heart_12"));
  EXPECT_EQ(atlas->GetSprite("dia_1"), atlas->GetSprite("Card_Dia_01"));
  for (Suit type : {Suit::Spade, Suit::Heart, Suit::Clover, Suit::Dia})
    for (int number = 1; number <= 13; ++number) {
      CardView* view = MakeView(type, number);
      ASSERT_NE(view, nullptr);
      auto front = provider->GetFrontSprite(Card(type, number));
      ASSERT_NE(front, nullptr) << static_cast<int>(type) << " " << number;
      EXPECT_EQ(front->name, provider->Name(type, number));
      // A new view shows its front at once.
      EXPECT_EQ(view->_cardImage->sprite(), front);
      view->FaceDown();
      EXPECT_EQ(view->_cardImage->sprite()->name, "card");
    }
  // A joker has no face: the view shows an empty front.
  CardView* joker = MakeView(Suit::Joker, 1);
  ASSERT_NE(joker, nullptr);
  EXPECT_EQ(joker->_cardImage->sprite(), nullptr);
  // 14 is one past the king, the highest number with a face, and gives a null sprite.
  EXPECT_EQ(provider->GetFrontSprite(Card(Suit::Heart, 14)), nullptr);
}

TEST_F(Cards, FacesSwitchAtOnceAndCallBackSynchronously) {
  CardView* view = MakeView(Suit::Heart, 5);
  int called = 0;
  // No frame is stepped between the call and the check, so a count of 1 shows that the callback
  // ran inside FaceDown itself.
  view->FaceDown([&] { ++called; });
  EXPECT_EQ(called, 1);
  EXPECT_FALSE(view->ShowsFront());
  view->FaceUp([&] { ++called; });
  EXPECT_EQ(called, 2);
  EXPECT_TRUE(view->ShowsFront());
  // An explicit null callback and an omitted one must both be accepted, and the face still has to
  // turn.
  view->FaceDown(nullptr);
  view->FaceUp();
  EXPECT_TRUE(view->ShowsFront());
}

TEST_F(Cards, TouchDisabledCardsIgnoreClicksUntilEnabledAgain) {
  CardView* view = MakeView(Suit::Clover, 3);
  // Anchored at zero, the card sits in the middle of the 1080 by 1920 screen, which is why the
  // clicks go to (540, 960).
  engine::ui::RectTransform::Ensure(view->gameObject())->SetAnchoredPosition({0, 0});
  int clicks = 0;
  view->SetOnClickListener([&](CardView* v) {
    EXPECT_EQ(v, view);
    ++clicks;
  });
  Step();
  auto& events = engine::ui::EventSystem::Of(world);
  const engine::Vec2 centre{540, 960};
  events.SimulateClick(centre);
  Step();
  EXPECT_EQ(clicks, 1);
  view->DisableTouch();
  events.SimulateClick(centre);
  Step();
  // The blocked click is dropped, not kept for later: after EnableTouch one more click brings the
  // count to 2, where a queued one would make it 3.
  EXPECT_EQ(clicks, 1);
  view->EnableTouch();
  events.SimulateClick(centre);
  Step();
  EXPECT_EQ(clicks, 2);
}

TEST_F(Cards, ADuplicateGetsItsOwnCopyOfTheRecordAndTheSourcesPlaceAndSize) {
  CardView* src = MakeView(Suit::Spade, 11);
  auto* rt = engine::ui::RectTransform::Ensure(src->gameObject());
  // The place is off centre, so a copy left at the middle of the canvas would fail the position
  // checks below.
  rt->SetAnchoredPosition({120, -40});
  rt->SetSizeDelta({150, 210});
  CardView* copy = provider->DuplicateCard(src, screen);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetPlayingCardData().card_type, Suit::Spade);
  EXPECT_EQ(copy->GetPlayingCardData().card_number, 11);
  // Equal values at different addresses: the copy holds a record of its own and does not refer to
  // the source's.
  EXPECT_NE(&copy->GetPlayingCardData(), &src->GetPlayingCardData());
  EXPECT_EQ(copy->_cardImage->sprite()->name, "Card_Club_11");
  EXPECT_FLOAT_EQ(copy->RectTransform()->rect().width, 150);
  EXPECT_NEAR(copy->transform().Position().x, src->transform().Position().x, 1e-3);
  EXPECT_NEAR(copy->transform().Position().y, src->transform().Position().y, 1e-3);
}

TEST_F(Cards, APlayingCardShowsOneFaceAndKeepsImagesForMissingSprites) {
  engine::GameObject* go = CardArt::BuildPlayingCard(screen);
  auto* card = go->GetComponent<common::PlayingCard>();
  Step();
  auto* upImage = card->_faceUpObj->GetComponent<engine::ui::Image>();
  auto* downImage = card->_faceDownObj->GetComponent<engine::ui::Image>();
  card->SetPlayingCardData(Card(Suit::Heart, 2));  // no sprites: both images stay as they were
  EXPECT_EQ(upImage->sprite(), nullptr);
  EXPECT_EQ(downImage->sprite(), nullptr);
  PlayingCardData withSprites = Card(Suit::Heart, 2);
  withSprites.frontSprite = atlas->GetSprite("Card_Heart_02");
  withSprites.backSprite = atlas->GetSprite("card");
  card->SetPlayingCardData(withSprites);
  EXPECT_EQ(upImage->sprite()->name, "Card_Heart_02");
  EXPECT_EQ(downImage->sprite()->name, "card");
  EXPECT_EQ(card->CardData().card_number, 2);
  int done = 0;
  card->FaceUp([&] { ++done; });
  EXPECT_TRUE(card->_faceUpObj->ActiveSelf());
  EXPECT_FALSE(card->_faceDownObj->ActiveSelf());
  card->FaceDown([&] { ++done; });
  EXPECT_FALSE(card->_faceUpObj->ActiveSelf());
  EXPECT_TRUE(card->_faceDownObj->ActiveSelf());
  EXPECT_EQ(done, 2);
  int clicks = 0;
  card->SetOnClickListener([&](common::PlayingCard*) { ++clicks; });
  // The event is invoked directly, so this checks the link from button to listener without any
  // pointer position or raycast.
  go->GetComponent<engine::ui::Button>()->onClick.Invoke();
  EXPECT_EQ(clicks, 1);
}

TEST_F(Cards, TheRecordReadsItsTypeAsANumberAndTheManagerIsASceneSingleton) {
  PlayingCardData d;
  // The suit is stored as its plain enum number, so 4 has to read back as Dia; changing the enum's
  // values would change what saved records mean. Number 12 is the queen.
  from_json(nlohmann::json::parse(R"({"card_type":4,"card_number":12})"), d);
  EXPECT_TRUE(d.IsDia());
  EXPECT_TRUE(d.IsQueen());
  EXPECT_FALSE(d.IsKing());
  nlohmann::json j;
  to_json(j, d);
  // nlohmann::json sorts object keys by default, so card_number comes before card_type whatever
  // order they were written in. The exact match also shows that no sprite field is written.
  EXPECT_EQ(j.dump(), R"({"card_number":12,"card_type":4})");
  auto* manager = engine::GameObject::Create("CardManager")->AddComponent<TestCardManager>();
  EXPECT_EQ(TestCardManager::Instance(), manager);
}

TEST_F(Cards, ASpreadOfCardsOnScreen) {
  const Suit suits[] = {Suit::Spade, Suit::Heart, Suit::Clover, Suit::Dia};
  for (int row = 0; row < 4; ++row)
    for (int i = 0; i < 7; ++i) {
      // Row 0 shows 1 to 7, row 1 shows 7 to 13, row 2 runs from 13 down to 7, and row 3 takes the
      // odd numbers 1, 3, 5 up to 13. All stay within the range that has faces.
      int number = row == 0 ? i + 1 : row == 1 ? i + 7 : row == 2 ? 13 - i : (i * 2) % 13 + 1;
      CardView* v = MakeView(suits[row], number);
      auto* rt = engine::ui::RectTransform::Ensure(v->gameObject());
      rt->SetSizeDelta({CardArt::CardWidth, CardArt::CardHeight});
      // Columns run from x = -420 to 420 in steps of 140, and rows go down from y = 450 through
      // 230 and 10 to -210.
      rt->SetAnchoredPosition({-420.0f + i * 140, 450.0f - row * 220});
      if (row == 3 && i == 6) v->FaceDown();
    }
  Step();
  engine::render::HeadlessRenderer renderer(1080, 1920);
  auto shot = renderer.Render(world);
  ASSERT_NE(shot, nullptr);
  EXPECT_TRUE(renderer.SaveScreenshot(OutputPath("ui_cards_spread.png")));
  // The first card's paper is white; the face-down card's back is blue.
  engine::Color paper = shot->GetPixel(540 - 420 + 40, 960 - 450 + 60);
  EXPECT_GT(paper.r, 0.9f);
  // Canvas y grows upwards from the centre and pixel y grows downwards from the top, so the row
  // offset is added here. The last card's centre is at pixel (960, 1170), and the sample is taken
  // 30 to its right at (990, 1170). White paper would have equal blue and red and fail the check.
  engine::Color back = shot->GetPixel(540 - 420 + 6 * 140 + 30, 960 - 450 + 3 * 220);
  EXPECT_GT(back.b, back.r + 0.2f);
}
