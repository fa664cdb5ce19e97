// Speed's card table: hands and piles from the record, the drag over piles and the drop.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Json.h"
#include "engine/Screen.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "frame/scenes/Template.h"
#include "games/speed/cards/SPDCardView.h"
#include "games/speed/cards/SPDCardViewManager.h"
#include "games/speed/cards/SPDCardViewProvider.h"
#include "games/speed/cards/SPDFieldCardPos.h"
#include "games/speed/cards/SPDFieldCardView.h"
#include "games/speed/cards/SPDPlayerCardView.h"
#include "games/speed/cards/SPDPrefabs.h"
#include "games/speed/data/SPDGameDataManager.h"
#include "games/speed/hud/SPDGameUIManager.h"
#include "games/speed/hud/SPDHudPrefabs.h"
#include "games/speed/hud/SPDVfxManager.h"
#include "server/UserDataManager.h"
#include "support/HostedWorld.h"
#include "ui/cards/CardArt.h"
#include "ui/widgets/WidgetBuild.h"

namespace speed::testing {
namespace {

using json = nlohmann::json;
using P = Constants::PlayerPosition;
using Phase = engine::input::PointerInput::Phase;

// A card per id: the number is the id modulo 13 plus one, the owner as given.
json Card(int id, int owner) {
  // Id 11 gives type 4 and number 12; id 13 wraps round to number 1.
  return {
      {"card_id", id}, {"card_type", 1 + id % 4}, {"card_number", id % 13 + 1}, {"user_id", owner}};
}

// Builds the card table by hand, without a scene: a canvas, the data managers, the view provider
// and the card manager with its two roots. Tests then load a record and drive the table through
// the manager or through simulated pointer events.
class SPDCardViewManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SPDPrefabs::Register();
    // The same size as the headless renderer below, whose pixel checks depend on this layout.
    engine::Screen::SetSize(1080, 1920);
    canvas = engine::GameObject::Create("Canvas");
    engine::ui::RectTransform::Ensure(canvas);
    canvas->AddComponent<engine::ui::Canvas>();
    users = engine::GameObject::Create("UserDataManager")->AddComponent<common::UserDataManager>();
    data = engine::GameObject::Create("SPDGameDataManager")->AddComponent<SPDGameDataManager>();
    provider = engine::GameObject::Create("Provider")->AddComponent<SPDCardViewProvider>();
    provider->_cardViewPrefab =
        std::make_shared<Template>("SPDCardView", SPDPrefabs::CardViewTemplate);
    provider->Initialize(common::CardArt::BuildCardsAtlas());
    manager = engine::GameObject::Create("SPDCardViewManager")->AddComponent<SPDCardViewManager>();
    // The roots lie under the canvas and are assigned before the world takes its first step.
    manager->_playerCardRoot = engine::GameObject::Create("PlayerCardRoot", canvas);
    engine::ui::RectTransform::Ensure(manager->_playerCardRoot.Get());
    manager->_fieldCardRoot = engine::GameObject::Create("FieldCardRoot", canvas);
    engine::ui::RectTransform::Ensure(manager->_fieldCardRoot.Get());
    hosted.Step();
    // Player 1 is the local one, so the hand with cards 11 to 14 lands on the bottom seat.
    common::UserDataManager::SetUserID(1);
  }
  void Players(int count) {
    for (int id = 1; id <= count; ++id) {
      KestronaChatRoomSessionData::SessionUser user;
      user.is_player = true;
      user.user.id = id;
      user.user.name = "P" + std::to_string(id);
      users->AddUsersData(user);
    }
  }
  // Players 1..n with hands of four cards (ids 10p+1..10p+4), piles topped by 1 and 2.
  json Record(int players, int fields = 2) {
    // The record carries no processing_id, so the data manager applies it without comparing
    // versions.
    json cards = json::array(), hands = json::array(), piles = json::array();
    json ids = json::array();
    for (int p = 1; p <= players; ++p) {
      ids.push_back(p);
      json slots = json::array();
      for (int k = 1; k <= 4; ++k) {
        cards.push_back(Card(10 * p + k, p));
        slots.push_back(10 * p + k);
      }
      hands.push_back({{"user_id", p}, {"remain_count", 20}, {"card_id_list", slots}});
    }
    // Pile cards use the ids from 1 up and belong to user 0. Hand ids start at 11, so up to ten
    // piles can be made without two cards sharing an id.
    for (int f = 1; f <= fields; ++f) {
      cards.push_back(Card(f, 0));
      piles.push_back({{"placement_id", f}, {"card_id_list", {f}}});
    }
    return {{"user_ids", ids},        {"ready_user_ids", ids}, {"number_of_fields", fields},
            {"card_all_list", cards}, {"hand_list", hands},    {"field_list", piles}};
  }
  // The order matters: users and record first, then the seats worked out from the record, then the
  // views that are placed by seat. A failed ASSERT in here ends only this helper, not the test
  // that called it.
  void Load(const json& record) {
    Players(static_cast<int>(record["user_ids"].size()));
    ASSERT_TRUE(data->SetSpeedData(engine::json::Dump({{"speed", record}})));
    data->InitPlayerPosition();
    manager->Initialize(data->GameData(), true);
    hosted.Step();
  }
  // A seat has its hand view even when nobody sits there; its slots then return null.
  SPDPlayerCardView* Hand(P seat) const {
    return manager->_playerCardViewController->GetSPDPlayerCardView(seat);
  }
  // World x and y serve directly as pointer coordinates, and the depth is dropped.
  static engine::Vec2 ScreenOf(engine::GameObject* o) {
    engine::Vec3 p = o->transform().Position();
    return {p.x, p.y};
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) hosted.Step();
  }

  // The world is declared first and so is built before anything that SetUp creates in it. The
  // pointers below are borrowed, and the fixture never deletes them.
  HostedWorld hosted;
  engine::GameObject* canvas = nullptr;
  common::UserDataManager* users = nullptr;
  SPDGameDataManager* data = nullptr;
  SPDCardViewProvider* provider = nullptr;
  SPDCardViewManager* manager = nullptr;
};

TEST_F(SPDCardViewManagerTest, HandsAndPilesShowTheRecordAndOnlyOwnCardsAreTouchable) {
  Load(Record(3));
  // With player 1 local, player 2 sits on the right and player 3 on the left. The local hand is
  // twice as wide as the others and alone can be picked up.
  struct Case {
    P seat;
    int firstCard;
    engine::Vec2 size;
    bool touch;
  } cases[] = {{P::Bottom, 11, {234, 339}, true},
               {P::Right, 21, {117, 177}, false},
               {P::Left, 31, {117, 177}, false}};
  for (const Case& c : cases) {
    SPDPlayerCardView* hand = Hand(c.seat);
    ASSERT_NE(hand, nullptr);
    for (int k = 0; k < 4; ++k) {
      SPDCardView* view = hand->GetCardViewByIndex(static_cast<size_t>(k));
      ASSERT_NE(view, nullptr) << static_cast<int>(c.seat) << " slot " << k;
      // Slots keep the order of card_id_list: on the right seat, slot 2 must hold card 23.
      EXPECT_EQ(view->CardData().card_id, c.firstCard + k);
      EXPECT_EQ(view->RectTransform()->sizeDelta().x, c.size.x);
      EXPECT_EQ(view->RectTransform()->sizeDelta().y, c.size.y);
      EXPECT_EQ(view->_leanSelectable->Enabled(), c.touch);
    }
  }
  EXPECT_EQ(Hand(P::Top)->GetCardViewByIndex(0), nullptr) << "nobody sits at the top with three";
  for (int f = 1; f <= 2; ++f) {
    SPDCardView* top = manager->_fieldCardViewController->GetLastCardView(f);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->CardData().card_id, f);
  }
  // With three players the side hands sit higher.
  EXPECT_FLOAT_EQ(Hand(P::Left)->GetComponent<engine::ui::RectTransform>()->anchoredPosition().y,
                  40 + SPDPlayerCardViewController::ThreePlayersSideRaise);

  // A record whose tops and slots are shown already creates no new views.
  SPDCardView* before = manager->_fieldCardViewController->GetLastCardView(1);
  // The views are remembered by pointer, so a card that was rebuilt with the same data would still
  // be noticed.
  SPDCardView* slot = Hand(P::Bottom)->GetCardViewByIndex(0);
  manager->UpdateFieldCardView(data->GameData(), false);
  manager->UpdatePlayerCardView(data->GameData());
  EXPECT_EQ(manager->_fieldCardViewController->GetLastCardView(1), before);
  EXPECT_EQ(Hand(P::Bottom)->GetCardViewByIndex(0), slot);
}

// Follows one drag through the overlaps of two piles. The card records a single pile: entering a
// pile overwrites it, leaving the recorded pile clears it, and leaving another pile changes
// nothing.
TEST_F(SPDCardViewManagerTest, TheDraggedCardIsOverThePileItLastEntered) {
  Load(Record(2));
  SPDCardView* card = Hand(P::Bottom)->GetCardViewByIndex(1);
  ASSERT_NE(card, nullptr);
  auto* events = &engine::ui::EventSystem::Of(hosted.world);
  SPDFieldCardPos* a = manager->GetFieldCardPos(1);
  SPDFieldCardPos* b = manager->GetFieldCardPos(2);
  engine::Vec2 start = ScreenOf(card->gameObject());
  engine::Vec2 overA = ScreenOf(a->gameObject()), overB = ScreenOf(b->gameObject());
  // Halfway between the centres the card touches both piles, so it can enter one without having
  // left the other.
  engine::Vec2 between{(overA.x + overB.x) / 2, overA.y};
  // The frames after the move let the overlap be worked out before the pile is read. The pointer
  // id stays 1, the same as in the press, so that the drag goes on.
  auto dragTo = [&](engine::Vec2 at) {
    events->Simulate(Phase::Move, at, 1);
    Frames(2);
  };
  events->Simulate(Phase::Down, start, 1);
  ASSERT_TRUE(card->IsSelectCard());
  dragTo(overA);
  EXPECT_EQ(card->OnFieldCardPos(), a);
  dragTo(between);
  EXPECT_EQ(card->OnFieldCardPos(), b) << "entered B while still over A";
  dragTo(overB);
  EXPECT_EQ(card->OnFieldCardPos(), b) << "leaving A keeps B";
  dragTo(between);
  EXPECT_EQ(card->OnFieldCardPos(), a) << "entered A again";
  dragTo(overA);
  EXPECT_EQ(card->OnFieldCardPos(), a) << "leaving B, not the recorded pile, keeps A";
  dragTo(between);
  ASSERT_EQ(card->OnFieldCardPos(), b);
  // The card has been over A all along, so there is no new entry that could record A again.
  dragTo(overA);
  EXPECT_EQ(card->OnFieldCardPos(), nullptr) << "leaving B clears it even over A";

  // Released over no pile: back into the slot in 0.2 s, no play, touchable again.
  events->Simulate(Phase::Up, overA, 1);
  EXPECT_FALSE(card->IsSelectCard());
  // Seven frames are enough for the 0.2 s flight. A local position near zero means that the card
  // rests at the origin of its slot.
  Frames(7);
  EXPECT_NEAR(card->transform().LocalPosition().x, 0, 0.5);
  EXPECT_NEAR(card->transform().LocalPosition().y, 0, 0.5);
  EXPECT_TRUE(card->_leanSelectable->Enabled());
}

TEST_F(SPDCardViewManagerTest, ADropOnABlockedFieldFliesBack) {
  Load(Record(2));
  SPDCardView* card = Hand(P::Bottom)->GetCardViewByIndex(0);
  auto* events = &engine::ui::EventSystem::Of(hosted.world);
  // The block does not stop the drag: the card can still be lifted and still records the pile. It
  // takes effect at the drop.
  manager->BlockPlayCards();
  events->Simulate(Phase::Down, ScreenOf(card->gameObject()), 1);
  events->Simulate(Phase::Move, ScreenOf(manager->GetFieldCardPos(1)->gameObject()), 1);
  Frames(2);
  ASSERT_EQ(card->OnFieldCardPos(), manager->GetFieldCardPos(1));
  events->Simulate(Phase::Up, ScreenOf(manager->GetFieldCardPos(1)->gameObject()), 1);
  // Checked before any further frame, so touch must be switched off within the release itself.
  EXPECT_FALSE(card->_leanSelectable->Enabled()) << "untouchable on the way back";
  Frames(7);
  EXPECT_NEAR(card->transform().LocalPosition().y, 0, 0.5);
  EXPECT_TRUE(card->_leanSelectable->Enabled());
  EXPECT_EQ(card->OnFieldCardPos(), nullptr) << "a card sent back forgets the pile";
}

// Plays one card from each hand at the same time, 11 to pile 1 and 21 to pile 2, and waits for
// both callbacks.
TEST_F(SPDCardViewManagerTest, PlayedCardsFlyOntoThePileOwnUntiltedOthersTiltedAndGrown) {
  Load(Record(2));
  SPDCardView* own = Hand(P::Bottom)->GetCardViewByIndex(0);
  SPDCardView* other = Hand(P::Top)->GetCardViewByIndex(0);
  // The callbacks hold a reference to this counter, so they must have run before the test returns.
  int done = 0;
  manager->MoveToField(1, own->CardData().card_id, 1, [&] { ++done; });
  manager->MoveToField(2, other->CardData().card_id, 2, [&] { ++done; });
  Frames(8);
  EXPECT_EQ(done, 2);
  // The pile's top is the very view that was in the hand: it is moved over and not replaced by a
  // new one.
  EXPECT_EQ(manager->_fieldCardViewController->GetLastCardView(1), own);
  EXPECT_EQ(manager->_fieldCardViewController->GetLastCardView(2), other);
  EXPECT_EQ(own->transform().LocalEulerAngles().z, 0);
  // The upper bound is exclusive: -30 is allowed and 30 is not.
  float tilt = other->transform().LocalEulerAngles().z;
  EXPECT_TRUE(tilt >= -30 && tilt < 30) << tilt;
  // The opponent's card starts at 117 by 177 in the hand and must reach the size of the local
  // player's cards on the pile.
  EXPECT_EQ(other->RectTransform()->sizeDelta().x, 234);
  EXPECT_EQ(other->RectTransform()->sizeDelta().y, 339);

  // A play whose card has no view finishes at once.
  manager->MoveToField(1, 999, 1, [&] { ++done; });
  // No frame is stepped after the call, so the callback has to run inside MoveToField. The record
  // holds only the ids 1, 2, 11 to 14 and 21 to 24, which is why 999 has no view.
  EXPECT_EQ(done, 3);
}

}  // namespace
}  // namespace speed::testing

namespace speed::testing {
namespace {

// A four-player table with the HUD, an alert and a toast, rendered headless.
TEST_F(SPDCardViewManagerTest, AFourPlayerTableWithTheAlertAndAToastRenders) {
  SPDHudPrefabs::Register();
  engine::GameObject* felt = common::build::Stretch("Felt", canvas);
  common::build::AddImage(felt, engine::Color{0.05f, 0.35f, 0.2f, 1});
  // Siblings are drawn in order, so the felt has to come first to lie behind the cards.
  felt->SetAsFirstSibling();
  auto* vfx = engine::GameObject::Create("SPDVfxManager")->AddComponent<SPDVfxManager>();
  auto* ui = engine::GameObject::Create("SPDGameUIManager")->AddComponent<SPDGameUIManager>();
  // Each pointer leads to a root field of one of the two managers, and the loop fills it with a
  // stretched object of its own. This must be done before the step and Init below.
  for (auto* root :
       {&vfx->_bgFieldRoot, &vfx->_vfxRoot, &vfx->_toastRoot, &ui->_playerIconViewRoot}) {
    *root = common::build::Stretch("Root", canvas);
  }
  // Index 1 is just above the felt and below the card roots, so the field effect colours the table
  // without covering the cards.
  vfx->_bgFieldRoot->SetSiblingIndex(1);
  hosted.Step();
  vfx->Init();
  json record = Record(4, 4);
  // Entry 2 is player 3, who faces player 1 at a table of four. The other hands keep 20 cards, so
  // this count of 8 is the one that sets off the alert.
  record["hand_list"][2]["remain_count"] = 8;  // the opponent across is close to clearing
  Load(record);
  ui->Initialize(data->GameData());
  ui->UIUpdate(data->GameData());
  vfx->PlayToast("P3", "played the first card!", 0, 0);
  Frames(20);
  // Confirms that the alert is running before the picture is taken, since the last pixel check
  // relies on its tint.
  EXPECT_TRUE(vfx->_fieldAnimation->IsPlay());

  engine::render::HeadlessRenderer renderer(1080, 1920);
  ASSERT_TRUE(renderer.Ok());
  engine::render::TexturePtr frame = renderer.Render(hosted.world);
  ASSERT_TRUE(frame);
  // Without the variable the picture goes to the working directory.
  const char* dir = std::getenv("KESTRONA_TEST_OUTPUT");
  EXPECT_TRUE(
      renderer.SaveScreenshot(std::string(dir ? dir : ".") + "/speed_table_four_players.png"));
  // The own cards are drawn large at the bottom (the second slot's face near its lower left
  // corner is white); the field between the piles is tinted red by the alert.
  engine::Color card = frame->GetPixel(540 - 125 - 85, 960 + 730 + 100);
  // Three channels of at most 1 add up to 3, so 2.5 asks for nearly white. The bare felt reaches
  // only 0.05 + 0.35 + 0.2 = 0.6.
  EXPECT_GT(card.r + card.g + card.b, 2.5f) << "a card face at the bottom";
  engine::Color field = frame->GetPixel(540, 960);
  // The felt has red 0.05 and green 0.35, so it would fail this check without a tint.
  EXPECT_GT(field.r, field.g) << "the alert tints the field";
}

}  // namespace
}  // namespace speed::testing
