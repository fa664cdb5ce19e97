// Speed's HUD: icon counts and ranks, the alert rule, toast milestones and slots, the clock and
// the effect clips' completions.
#include <gtest/gtest.h>

#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/scenes/Template.h"
#include "games/speed/data/SPDGameDataManager.h"
#include "games/speed/hud/SPDAnimations.h"
#include "games/speed/hud/SPDGameUIManager.h"
#include "games/speed/hud/SPDHudPrefabs.h"
#include "games/speed/hud/SPDPlayerIconView.h"
#include "games/speed/hud/SPDToastManager.h"
#include "games/speed/hud/SPDVfxManager.h"
#include "server/UserDataManager.h"
#include "support/HostedWorld.h"

namespace speed::testing {
namespace {

using Material = SPDPlayerIconView::MaterialType;

// Builds a record from pairs of user id and cards left. All the users are listed as both joined
// and ready, and a hand with 0 left takes the next rank in list order, so {{1, 0}, {2, 3}} gives
// user 1 rank 1 and user 2 rank 0, meaning not cleared. With 20 as the initial count, a hand of 15
// stands for five cards played.
SPDGameData Record(std::vector<std::pair<int, int>> remains, int playUser = 0,
                   bool finished = false) {
  SPDGameData r;
  r.user_ids = std::vector<int32_t>{};
  r.ready_user_ids = std::vector<int32_t>{};
  r.initial_number_of_player_cards = 20;
  r.play_user_id = playUser;
  r.is_finished = finished;
  int rank = 0;
  for (auto [id, remain] : remains) {
    r.user_ids->push_back(id);
    r.ready_user_ids->push_back(id);
    r.hand_list.push_back({id, remain, 0, remain == 0 ? ++rank : 0, {0, 0, 0, 0}});
  }
  return r;
}

// The canvas, the effect roots and the managers are built by hand, without a scene. gtest makes a
// new fixture for each test, so the slot count and the toasts of one test do not reach the next.
// The raw pointers own nothing; they point at objects created while hosted is alive.
class SPDHudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SPDHudPrefabs::Register();
    engine::Screen::SetSize(1080, 1920);
    canvas = engine::GameObject::Create("Canvas");
    engine::ui::RectTransform::Ensure(canvas);
    canvas->AddComponent<engine::ui::Canvas>();
    data = engine::GameObject::Create("SPDGameDataManager")->AddComponent<SPDGameDataManager>();
    vfx = engine::GameObject::Create("SPDVfxManager")->AddComponent<SPDVfxManager>();
    // The loop takes the addresses of the three root fields, so the assignment below sets the
    // fields themselves and not copies of them.
    for (auto* root : {&vfx->_bgFieldRoot, &vfx->_vfxRoot, &vfx->_toastRoot}) {
      *root = engine::GameObject::Create("Root", canvas);
      engine::ui::RectTransform::Ensure(root->Get());
    }
    toasts = engine::GameObject::Create("SPDToastManager")->AddComponent<SPDToastManager>();
    // One frame passes between adding the components and Init, and the roots are already assigned
    // by then.
    hosted.Step();
    vfx->Init();
    // The local player is user 1 in the tests below, which makes user 2 the opponent.
    common::UserDataManager::SetUserID(1);
  }
  std::vector<SPDToastAnimation*> Toasts() const {
    // Searches the children anew at each call, so a toast that has removed itself is no longer in
    // the result. The tests index the list in the order the toasts were played.
    return vfx->_toastRoot->GetComponentsInChildren<SPDToastAnimation>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) hosted.Step();
  }

  HostedWorld hosted;
  engine::GameObject* canvas = nullptr;
  SPDGameDataManager* data = nullptr;
  SPDVfxManager* vfx = nullptr;
  SPDToastManager* toasts = nullptr;
};

TEST_F(SPDHudTest, CountsAreWhiteThenRedAndAClearedPlayerShowsTheRank) {
  engine::GameObject* made =
      Template("SPDPlayerIconViewController", "SPDPlayerIconViewController").Instantiate(canvas);
  auto* icons = made->GetComponent<SPDPlayerIconViewController>();
  // The record goes in as JSON text and the positions are set from it before the icons are
  // initialised. With user 1 as the local player, user 2 of the two is seated at the top.
  SPDGameData record = Record({{1, 20}, {2, 20}});
  record.card_all_list = {SPDCardData{}};
  record.processing_id = 1;
  ASSERT_TRUE(data->SetSpeedData("{\"speed\":" + record.ToJson() + "}"));
  data->InitPlayerPosition();
  icons->Init(data->GameData());
  SPDPlayerIconView* view = icons->GetSPDPlayerIconView(2);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->PlayerPosition(), Constants::PlayerPosition::Top);
  // A null text means the rank is expected in place of the count. White ends between 6 and 5.
  // Yellow needs only one of its two signs: a finished flag with 3 cards left, or 0 cards left
  // without the flag.
  struct Case {
    int count;
    bool finished;
    Material material;
    const char* text;
  } cases[] = {{20, false, Material::White, "20"},   {6, false, Material::White, "6"},
               {5, false, Material::Red_White, "5"}, {1, false, Material::Red_White, "1"},
               {3, true, Material::Yellow, nullptr}, {0, false, Material::Yellow, nullptr}};
  for (const Case& c : cases) {
    // Rank 2 is passed in each case, so the white and red rows also show that a rank alone does
    // not replace the count.
    icons->UIUpdate(2, c.count, 2, false, c.finished);
    EXPECT_EQ(view->CountMaterial(), c.material) << c.count;
    if (c.text) {
      EXPECT_EQ(view->_countText->text(), c.text);
    } else {
      // A search with rfind from position 0 is a starts-with test: the text must begin with the
      // rank and the size tag, and what follows is left open.
      EXPECT_EQ(view->_countText->text().rfind("2<size=42> ", 0), 0u) << view->_countText->text();
      EXPECT_TRUE(view->_bgFinish->ActiveSelf());
      EXPECT_FALSE(view->_bgDefault->ActiveSelf());
    }
  }
  EXPECT_FALSE(view->_disconnectObj->ActiveSelf());
  // The fourth argument turns the disconnect mark on. Passing false in the next update does not
  // turn it off again.
  icons->UIUpdate(2, 9, 0, true, false);
  EXPECT_TRUE(view->_disconnectObj->ActiveSelf());
  icons->UIUpdate(2, 9, 0, false, false);
  EXPECT_TRUE(view->_disconnectObj->ActiveSelf()) << "the mark stays";
}

TEST(SPDGameUIManager, TheAlertComesForAnOpponentStillPlayingWithTenOrFewer) {
  // The rule is a static function of a record and the local user's id, so no fixture is needed.
  // The first two rows pin the limit: 11 cards left is silent and 10 alerts. The later rows each
  // hold a low or empty hand that must not count.
  struct Case {
    const char* what;
    SPDGameData record;
    bool alert;
  } cases[] = {
      {"opponent at 11", Record({{1, 15}, {2, 11}}), false},
      {"opponent at 10", Record({{1, 15}, {2, 10}}), true},
      {"one of two opponents close", Record({{1, 15}, {2, 18}, {3, 4}}), true},
      {"the local player close only", Record({{1, 3}, {2, 18}}), false},
      {"cleared opponent", Record({{1, 15}, {2, 0}}), false},
      {"local player cleared", Record({{1, 0}, {2, 3}}), false},
      {"finished", Record({{1, 15}, {2, 3}}, 0, true), false},
  };
  for (Case& c : cases) EXPECT_EQ(SPDGameUIManager::ShouldAlert(c.record, 1), c.alert) << c.what;
  SPDGameData left = Record({{1, 15}, {2, 3}});
  // The hand of user 2 stays in hand_list with 3 cards and only the id leaves user_ids, so the
  // rule has to look at who is still seated and not just at the hands.
  left.user_ids = std::vector<int32_t>{1};
  EXPECT_FALSE(SPDGameUIManager::ShouldAlert(left, 1)) << "a leaver with 3 does not count";
}

TEST_F(SPDHudTest, MilestonesAreToldOnceToTheFirstAndToastsTakeTheSlotsInTurn) {
  SPDGameData before = Record({{1, 20}, {2, 20}, {3, 20}});
  toasts->CheckAndPlay(Record({{1, 19}, {2, 20}, {3, 20}}, 1), nullptr);
  EXPECT_TRUE(Toasts().empty()) << "no record from before the play";

  SPDGameData first = Record({{1, 19}, {2, 20}, {3, 20}}, 1);
  // The same play as above, now with a record to compare against. A milestone is found from the
  // change between two records: user 1 goes from 20 cards to 19, which is one card played.
  toasts->CheckAndPlay(first, &before);
  SPDGameData second = Record({{1, 19}, {2, 19}, {3, 20}}, 2);
  // User 2 also reaches one card played, but user 1 was there first, so the number of toasts stays
  // at one.
  toasts->CheckAndPlay(second, &first);
  ASSERT_EQ(Toasts().size(), 1u) << "the second player down to 19 gets none";
  EXPECT_EQ(Toasts()[0]->_toastView->_text->text(), "speed_toastText_1_1");

  // Each call gets the previous record as its second argument, so the steps form a chain: 15 left
  // is five played and 10 left is ten played. Both are new milestones and add a toast each.
  SPDGameData five = Record({{1, 15}, {2, 19}, {3, 20}}, 1);
  toasts->CheckAndPlay(five, &second);
  SPDGameData ten = Record({{1, 10}, {2, 19}, {3, 20}}, 1);
  toasts->CheckAndPlay(ten, &five);
  auto shown = Toasts();
  ASSERT_EQ(shown.size(), 3u);
  // Offsets from a base height of 300: the first toast sits in the middle, the second 100 above it
  // and the third 100 below, so the three heights are 300, 400 and 200.
  const engine::Vec2 expected[] = {{0, 0}, {0, 100}, {0, -100}};
  for (size_t i = 0; i < 3; ++i) {
    engine::Vec2 at = shown[i]->GetComponent<engine::ui::RectTransform>()->anchoredPosition();
    EXPECT_FLOAT_EQ(at.x, expected[i].x) << i;
    EXPECT_FLOAT_EQ(at.y, 300 + expected[i].y) << i;
  }
  EXPECT_EQ(shown[2]->_toastView->_text->text(), "speed_toastText_1_3");
  // No toast is played during these frames, so an empty list means that the toasts shown above
  // have gone by themselves.
  Frames(90);
  EXPECT_TRUE(Toasts().empty()) << "toasts remove themselves when their clip ends";
}

TEST_F(SPDHudTest, AfterAClearOnlyTheLaterMilestonesAndEveryClearIsTold) {
  // User 1 holds a last card and clears with it. The other two hands do not change, so the one
  // toast expected comes from the clear.
  SPDGameData b = Record({{1, 1}, {2, 5}, {3, 9}});
  SPDGameData cleared = Record({{1, 0}, {2, 5}, {3, 9}}, 1);
  toasts->CheckAndPlay(cleared, &b);
  auto shown = Toasts();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->_toastView->_text->text(), "speed_toastClearText");
  // The count is read after the clear toast and compared as a difference, so the test does not
  // depend on where the counter begins.
  int slot = toasts->IndexCount();
  SPDGameData ten = Record({{1, 0}, {2, 4}, {3, 9}}, 2);  // 16 played with one cleared
  toasts->CheckAndPlay(ten, &cleared);
  ASSERT_EQ(Toasts().size(), 2u);
  EXPECT_EQ(Toasts()[1]->_toastView->_text->text(), "speed_toastText_2_1");
  EXPECT_EQ(toasts->IndexCount(), slot + 1);
}

TEST_F(SPDHudTest, EveryClipCompletesAndARankWithoutItsClipPlaysTheFinish) {
  int started = 0, completed = 0;
  vfx->PlayGameStart([&] { ++completed; });
  auto* start = vfx->_vfxRoot->GetComponentInChildren<SPDGameStartAnimation>();
  ASSERT_NE(start, nullptr);
  // No frame has run since PlayGameStart, so the listener is in place before the clip first
  // advances.
  start->_onStartListener = [&] { ++started; };
  vfx->PlayShuffle([&] { ++completed; });
  vfx->PlayClear(1, [&] { ++completed; });
  // Rank 7 has no clip of its own. Its callback must still run, because whoever waits for the
  // clear would otherwise wait for good. PlayFinish below is given no callback at all.
  vfx->PlayClear(7, [&] { ++completed; });
  vfx->PlayFinish(nullptr);
  Frames(80);
  EXPECT_EQ(started, 1);
  // Four callbacks were given: the start, the shuffle and the two clears.
  EXPECT_EQ(completed, 4);
  EXPECT_EQ(vfx->_vfxRoot->ChildCount(), 0u) << "every clip removes its object";
}

TEST_F(SPDHudTest, TheAlertPulsesUntilStoppedAndTheClockCountsToItsZeroThenUp) {
  vfx->PlayAlert();
  Frames(10);
  EXPECT_TRUE(vfx->_fieldAnimation->IsPlay());
  EXPECT_GT(vfx->_fieldAnimation->_bgAlertCanvasGroup->alpha, 0);
  // No frame runs between the stop and the checks, so both the pulse and its alpha must be reset
  // within the call itself.
  vfx->StopAlert();
  EXPECT_FALSE(vfx->_fieldAnimation->IsPlay());
  EXPECT_EQ(vfx->_fieldAnimation->_bgAlertCanvasGroup->alpha, 0);

  engine::GameObject* clock = engine::GameObject::Create("Clock", canvas);
  auto* time = clock->AddComponent<SPDGameTime>();
  engine::ui::RectTransform::Ensure(clock);
  time->_timeText = clock->AddComponent<engine::ui::Text>();
  // Before zero the seconds round up, so 4.2 s left reads 00:05 and 0.3 s left reads 00:01. From
  // zero on they round down, so 0.9 reads 00:00 and 65.5 reads 01:05. 00:00 therefore first
  // appears at zero itself.
  struct Case {
    double seconds;
    const char* text;
  } cases[] = {{-5, "00:05"}, {-4.2, "00:05"}, {-0.3, "00:01"},
               {0, "00:00"},  {0.9, "00:00"},  {65.5, "01:05"}};
  for (const Case& c : cases) {
    time->UIUpdate(std::chrono::duration<double>(c.seconds));
    EXPECT_EQ(time->_timeText->text(), c.text) << c.seconds;
  }
}

}  // namespace
}  // namespace speed::testing
