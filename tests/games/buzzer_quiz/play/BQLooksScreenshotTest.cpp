/*
 * Puts the question screen into chosen situations and checks what is really drawn there: the
 * visible texts, the world rectangles and whether they overlap. `StartQuestion` comes first in the
 * screen tests. A record is then either merged and shown directly, or pushed as a network message
 * with time run afterwards so that the screen can react. Those tests also save pictures, which
 * nothing compares; the assertions alone decide. The last test needs no question screen and checks
 * that a template from the assets folder can be built.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "BQPlayFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/scenes/Template.h"
#include "games/buzzer_quiz/play/BQBuzzerView.h"
#include "games/buzzer_quiz/play/BQMyScoreInfoView.h"
#include "games/buzzer_quiz/play/BQPlayTemplates.h"
#include "games/buzzer_quiz/play/BQReportToast.h"
#include "games/buzzer_quiz/play/BQTextFeedView.h"
#include "games/buzzer_quiz/play/BQWaitingAnswerView.h"
#include "ui/share/ShareController.h"

namespace buzzer_quiz::testing {
namespace {

using T = Constants::NetworkDataType;

// What players saw on the question screen: the buzzer's looks, the own score, the watchers'
// panel and the report confirmation, checked where the fault showed and written as pictures.
class BQLooksScreenshotTest : public BQPlayFixture {
 protected:
  // The texts drawn under `root` (active and not empty).
  static std::vector<std::string> ShownTexts(engine::GameObject* root) {
    std::vector<std::string> out;
    // Asks for active objects only, then also drops disabled texts and empty strings, since
    // neither puts anything on the screen.
    for (auto* text : root->GetComponentsInChildren<engine::ui::Text>(false))
      if (text->gameObject()->ActiveInHierarchy() && text->Enabled() && !text->text().empty())
        out.push_back(text->text());
    return out;
  }
  static engine::Rect WorldRect(engine::GameObject* go) {
    engine::Vec3 c[4];
    engine::ui::RectTransform::Of(go)->GetWorldCorners(c);
    // Corners 0 and 2 lie diagonally opposite, so their difference gives width and height.
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
  }
  static bool Overlap(engine::Rect a, engine::Rect b) {
    // The comparisons are strict, so rectangles that merely share an edge do not overlap.
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
  }
  void AddUser(int32_t id, const std::string& name) {
    common::UserDataManager::SessionUser user;
    user.is_player = true;
    user.user.id = id;
    user.user.name = name;
    player.users->AddUsersData(user);
  }
};

// Comparing the whole list of shown texts, not searching it for one label, also catches the label
// of another look left visible underneath.
TEST_F(BQLooksScreenshotTest, EachBuzzerLookDrawsOnlyItsOwnLabel) {
  engine::World::Scope scope(player.world);
  struct Case {
    const char* file;
    bool observer;
    nlohmann::json record;
    BQBuzzerView::Look look;
    const char* label;
  };
  const Case cases[] = {
      {"bq_looks_buzzer_answerer.png", false, Claimed(Self), BQBuzzerView::Look::Active, "PUSH!"},
      {"bq_looks_buzzer_open.png", false, Game(), BQBuzzerView::Look::Default, "PUSH"},
      {"bq_looks_buzzer_failed_watcher.png", false, Judged(Other, {6}, 3, {Self}),
       BQBuzzerView::Look::Disable, "\u00D7"},
      {"bq_looks_buzzer_observer.png", true, Game(), BQBuzzerView::Look::Default, "PUSH"},
  };
  StartQuestion();
  for (const Case& c : cases) {
    // Set before `Show`, since the same open record must give a participant a working button and
    // an observer a dead one.
    player.app->SetIsObserver(c.observer);
    Merge(c.record);
    BQBuzzerView* buzzer = View()->_buzzerView.Get();
    buzzer->Show(data->GameData());
    player.Frame(0);
    EXPECT_EQ(buzzer->CurrentLook(), c.look) << c.file;
    EXPECT_EQ(ShownTexts(buzzer->gameObject()), std::vector<std::string>{c.label}) << c.file;
    // The default look alone is not enough: the observer sees the same "PUSH" but cannot press it,
    // and neither can the player whose claim is already active.
    EXPECT_EQ(buzzer->IsInteractable(), c.look == BQBuzzerView::Look::Default && !c.observer)
        << c.file;
    Screenshot(c.file);
  }
  // The last case leaves the flag on, so it is taken back here.
  player.app->SetIsObserver(false);
}

TEST_F(BQLooksScreenshotTest, TheOwnScoreShowsTheRanksOwnSuffixInEnglish) {
  engine::World::Scope scope(player.world);
  common::TranslationManager::Instance()->Init(true, SystemLanguage::English);
  AddUser(4, "Daichi");
  nlohmann::json game = Game();
  // A fourth player is needed for the local one to be able to come fourth.
  game["player_data"].push_back({{"user_id", 4}, {"point", 0}, {"can_answer", true}});
  game["user_ids"].push_back(4);
  StartQuestion(game);
  const char* suffixes[] = {"st", "nd", "rd", "th"};
  for (int rank = 1; rank <= 4; ++rank) {
    // The local player's points place it at `rank`; the others keep 2, 4 and 6 in order.
    nlohmann::json r = game;
    int others[] = {8, 6, 4, 2};
    int o = 0;
    for (auto& p : r["player_data"]) {
      if (p["user_id"] == Self) continue;
      // Skips the slot the local player is to take. For rank 2 the others get 8, 4 and 2.
      p["point"] = others[o < rank - 1 ? o : o + 1];
      ++o;
    }
    // One point above the skipped value gives the wanted place: for rank 2 that is 7, between 8
    // and 4. This relies on the local player being the first entry, while the loop above finds it
    // by id.
    r["player_data"][0]["point"] = others[rank - 1] + 1;
    Merge(r);
    icons->Init(data->GameData());
    icons->Show();
    player.Frame(0);
    BQMyScoreInfoView* panel = icons->ScoreInfoView();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->_rankText->text(), std::to_string(rank));
    EXPECT_EQ(panel->_rankUnitText->text(), suffixes[rank - 1]);
    Screenshot("bq_looks_own_score_rank" + std::to_string(rank) + ".png");
  }
}

TEST_F(BQLooksScreenshotTest, TheWatchersPanelWithALongNameAndANameHoldingTags) {
  engine::World::Scope scope(player.world);
  AddUser(7, "Bartholomew Maximilian Featherstonehaugh");
  // The name starts with something that reads like a rich text tag; the picture shows how the
  // panel draws it.
  AddUser(8, "<alpha=#00>Eve");
  StartQuestion();
  for (int32_t id : {7, 8}) {
    nlohmann::json r = Claimed(id);
    // These two ids are added to the player data by hand, so that the answerer has an entry in the
    // record.
    r["player_data"].push_back({{"user_id", id}, {"point", 0}, {"can_answer", true}});
    Push(T::PressBuzzer, r);
    Run(1.05);
    BQWaitingAnswerView* waiting = View()->_waitingAnswerView.Get();
    ASSERT_TRUE(waiting->gameObject()->ActiveInHierarchy());
    const std::string name = waiting->_userName->text();
    // A closing bracket at the end shows that shortening the name did not cut it off.
    EXPECT_EQ(name.back(), ')') << name;
    Screenshot(id == 7 ? "bq_looks_watchers_long_name.png" : "bq_looks_watchers_tagged_name.png");
    // Ends this answerer's turn and lets the screen settle, so the next name starts from a
    // question that is open again.
    Push(T::AnswerTimeUp, Judged(id, {}, 0, {id}));
    Run(2.1);
  }
}

TEST_F(BQLooksScreenshotTest, TheReportButtonAndItsConfirmationLeaveTheScorePanelClear) {
  engine::World::Scope scope(player.world);
  common::TranslationManager::Instance()->Init(true, SystemLanguage::English);
  StartQuestion();
  icons->Init(data->GameData());
  icons->Show();
  // Nobody buzzed in time. The report button is expected once the 2.1 s after this push have
  // passed.
  Push(T::BuzzerTimeUp, Game());
  Run(2.1);
  BQTextFeedView* feed = View()->_textFeedView.Get();
  ASSERT_TRUE(feed->_reportButton->gameObject()->ActiveInHierarchy());
  const engine::Rect panel = WorldRect(icons->ScoreInfoView()->gameObject());
  EXPECT_FALSE(Overlap(WorldRect(feed->_reportButton->gameObject()), panel));
  feed->OnClickReportButton();
  // Time for the confirmation to fade in; the alpha check below expects it fully visible.
  Run(0.3);
  auto* toast = stateRoot->GetComponentInChildren<BQReportToast>(true);
  ASSERT_NE(toast, nullptr);
  EXPECT_NEAR(toast->Alpha(), 1.f, 0.01f);
  const engine::Rect confirmation = WorldRect(toast->gameObject());
  EXPECT_FALSE(Overlap(confirmation, panel));
  auto* label = toast->gameObject()->GetComponentInChildren<engine::ui::Text>(true);
  // The text's preferred width has to stay below the label's own, so the message fits without
  // wrapping.
  EXPECT_LT(label->GetPreferredWidth(label->text()), WorldRect(label->gameObject()).width);
  Screenshot("bq_looks_report_confirmation.png");
}

TEST_F(BQLooksScreenshotTest, TheResultsShareTemplateNamesABuilderThatIsRegistered) {
  engine::World::Scope scope(player.world);
  const char* assets = std::getenv("KESTRONA_ASSETS");
  if (!assets) GTEST_SKIP() << "no assets folder";
  std::ifstream in(std::string(assets) + "/content/templates/BQ/ShareController.json");
  // Parsing is told not to throw. A missing or broken file gives a discarded value that contains
  // no key, so the assertion below stops the test before the builder name is read.
  nlohmann::json entry = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(entry.contains("builder"));
  Template share(BQPlayTemplates::ShareControllerView, entry["builder"].get<std::string>());
  engine::GameObject* made = share.Instantiate(nullptr);
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made->GetComponent<common::ShareController>(), nullptr);
  // An unregistered builder would leave this message in the log, so its absence is checked along
  // with the component.
  EXPECT_FALSE(log.Contains("no builder"));
}

}  // namespace
}  // namespace buzzer_quiz::testing
