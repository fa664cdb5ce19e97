// The views around the questions on a manual clock: the final result's cells, the past-results
// list with its reused cells, dates and badge; where StateSync places a client; which pages
// reach the host's web view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QVViewWorld.h"
#include "engine/GameObject.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/RectTransform.h"
#include "frame/data/ApplicationDataManager.h"
#include "frame/util/Util.h"
#include "games/quorvel/QVMainScene.h"
#include "games/quorvel/master/QVMasterDataManager.h"
#include "games/quorvel/ui/QV_UIController.h"
#include "games/quorvel/views/QVViewTemplates.h"
#include "games/quorvel/views/QVWebPages.h"
#include "games/quorvel/views/QV_PastVotingCell.h"
#include "ui/text/KitManagers.h"
#include "ui/text/TranslationManager.h"

namespace quorvel::testing {
namespace {

using Target = QVMainScene::SyncTarget;

// Fixture for the view tests: it builds past-game entries on the world's clock and shows them
// through the real controller, so a check reads what the cells display.
struct QVLobbyViews : QVViewWorld {
  static QVAnswerData Candidate(int id, const std::string& name, int votes) {
    return {id, "", name, votes};
  }
  // The caller picks the answer deadline because it decides which of the two deadlines a cell
  // shows. The browsing deadline stays a week ahead (7 * 86400 s). Image strings are empty since
  // these tests count players, not pictures.
  QVPastAggregationResultData Past(int id, int players, int64_t answerDeadline) {
    QVPastAggregationResultData entry;
    entry.id = id;
    for (int i = 0; i < players; ++i) entry.voting_user_images.push_back("");
    entry.play_time = now - 3600;
    entry.answer_deadline = answerDeadline;
    entry.browsing_deadline = now + 7 * 86400;
    entry.web_url = "http://127.0.0.1/pages/quorvel/result/" + std::to_string(id);
    return entry;
  }
  QV_PastVotingResultView* Past() { return ui->PastVotingResultView(); }
  // The data goes in between init and show, and two steps run before a caller reads cells. Each
  // call initialises the view again, so fetch cell pointers anew afterwards.
  void ShowPast(const std::vector<QVPastAggregationResultData>& list) {
    controller->InitPastVotingResultView();
    controller->SetDataPastVotingResultView(list, {});
    controller->ShowPastVotingResultView();
    Step(2);
  }
  // The index counts shown items, not data rows: after scrolling, 0 is the first item on show.
  // Needs a non-empty list, because an empty one leaves LoopList() null.
  QV_PastVotingCell* ShownCell(int i) {
    auto* item = Past()->LoopList()->GetShownItemByIndex(i);
    return item ? item->GetComponent<QV_PastVotingCell>() : nullptr;
  }
};

TEST_F(QVLobbyViews, ResultCellsShowOneSeveralOrNoLeaders) {
  QVGameData record;
  QVOrderData one, two, three, none;
  one.order = 1;
  // One count stands above the rest, 2 against 1 and 0, which gives the single panel.
  one.answer_data = {Candidate(1, "Aoi", 2), Candidate(2, "Ben", 1), Candidate(3, "Chika", 0)};
  two.order = 2;
  two.answer_data = {Candidate(1, "Aoi", 1), Candidate(2, "Ben", 0), Candidate(3, "Chika", 1)};
  three.order = 3;
  three.answer_data = {Candidate(1, "Aoi", 1), Candidate(2, "Ben", 1), Candidate(3, "Chika", 1)};
  none.order = 4;
  // All three tie here as well, but at 0 votes; a top count of zero must read as nobody, not as a
  // three-way tie.
  none.answer_data = {Candidate(1, "Aoi", 0), Candidate(2, "Ben", 0), Candidate(3, "Chika", 0)};
  // Four questions only, so the cell at index 4 has no data behind it.
  record.orders = {{one, two, three, none}};
  controller->InitResultView();
  controller->SetDataResultView(record);
  controller->ShowResultView();
  Step(10);
  auto& cells = ui->ResultView()->_resultCells;
  using P = QV_ResultCell::Panel;
  EXPECT_EQ(cells[0]->Shown(), P::Single);
  EXPECT_TRUE(cells[0]->_mostVoter->ActiveSelf());
  EXPECT_FALSE(cells[0]->_multipleMostVoter->ActiveSelf());
  EXPECT_EQ(cells[1]->Shown(), P::Multiple);
  EXPECT_FALSE(cells[1]->_otherPersonText->gameObject()->ActiveSelf()) << "two leaders: no rest";
  EXPECT_EQ(cells[2]->Shown(), P::Multiple);
  ASSERT_TRUE(cells[2]->_otherPersonText->gameObject()->ActiveSelf());
  // Two tied leaders need no rest text, so with three the text counts the one beyond them: 3 - 2 =
  // 1.
  EXPECT_EQ(cells[2]->_otherPersonText->text(), "+1 more");
  EXPECT_EQ(cells[3]->Shown(), P::NoApplicable);
  EXPECT_TRUE(cells[3]->_noApplicable->ActiveSelf());
  // Every slot shows, also one without a question.
  EXPECT_TRUE(cells[4]->gameObject()->ActiveSelf());
}

TEST_F(QVLobbyViews, APastGameOfNinePlayersShowsSixIconsAndTheBadge) {
  ShowPast({Past(7, 9, now + 86400)});
  QV_PastVotingCell* cell = ShownCell(0);
  ASSERT_NE(cell, nullptr);
  int shown = 0;
  // The slot is the icon's parent, and that is what gets switched on or off; each active one adds
  // 1.
  for (auto& icon : cell->_playingFriendIcons) shown += icon->gameObject()->Parent()->ActiveSelf();
  EXPECT_EQ(shown, 6);
  ASSERT_TRUE(cell->_over->ActiveSelf());
  // Nine players less the six icons leaves 3.
  EXPECT_EQ(cell->_overText->text(), "+3");
  EXPECT_TRUE(cell->_answerDeadLineRoot->ActiveSelf());
  EXPECT_FALSE(cell->_browsingDeadLineRoot->ActiveSelf());
  // The expected text comes from the cell's own date helper, so no fixed date is tied to the
  // clock. The first part goes third, after the second and third parts.
  auto args = QV_PastVotingCell::DateArgs(now + 86400);
  ASSERT_EQ(args.size(), 5u);
  EXPECT_EQ(cell->_answerDeadLineText->text(),
            args[1] + "/" + args[2] + "/" + args[0] + " " + args[3] + ":" + args[4]);

  // Three players: three slots, no badge.
  ShowPast({Past(8, 3, now + 86400)});
  cell = ShownCell(0);
  shown = 0;
  for (auto& icon : cell->_playingFriendIcons) shown += icon->gameObject()->Parent()->ActiveSelf();
  EXPECT_EQ(shown, 3);
  EXPECT_FALSE(cell->_over->ActiveSelf());
}

TEST_F(QVLobbyViews, APassedAnswerDeadlineShowsTheBrowsingDeadline) {
  // One second past the deadline is enough to switch the first entry; the second still has a
  // minute left.
  ShowPast({Past(1, 3, now - 1), Past(2, 3, now + 60)});
  QV_PastVotingCell* passed = ShownCell(0);
  QV_PastVotingCell* open = ShownCell(1);
  ASSERT_TRUE(passed && open);
  EXPECT_FALSE(passed->_answerDeadLineRoot->ActiveSelf());
  EXPECT_TRUE(passed->_browsingDeadLineRoot->ActiveSelf());
  EXPECT_NE(passed->_browsingDeadLineText->text().find("Viewable until"), std::string::npos)
      << passed->_browsingDeadLineText->text();
  EXPECT_TRUE(open->_answerDeadLineRoot->ActiveSelf());
}

TEST_F(QVLobbyViews, TheListReusesItsCellsWhileScrolling) {
  std::vector<QVPastAggregationResultData> list;
  // Player counts run from 2 (i = 8) to 9 (i = 7), so neighbouring rows differ in icons and some
  // need the badge, which a reused cell has to redo.
  for (int i = 1; i <= 30; ++i) list.push_back(Past(i, 2 + i % 8, now + 86400));
  ShowPast(list);
  auto* loop = Past()->LoopList();
  ASSERT_NE(loop, nullptr);
  int inSight = loop->ShownItemCount();
  EXPECT_GT(inSight, 2);
  EXPECT_LT(inSight, 10) << "only the rows in sight are made";
  EXPECT_EQ(ShownCell(0)->Entry().id, 1);
  Screenshot("quorvel_past_results_top.png");
  for (int row : {10, 20, 29, 0}) {
    loop->MovePanelToItemIndex(row);
    Step();
    // Lowest id accepted in the first cell. Near the end the list cannot bring the row to the top:
    // with 5 in sight, row 29 exceeds 25, so the last screen starts at id 30 - 5 + 1 = 26. Other
    // rows use the row number itself, one below its id; the loop below does the exact match.
    int first = row > 30 - inSight ? 30 - inSight + 1 : row;
    ASSERT_NE(ShownCell(0), nullptr);
    EXPECT_GE(ShownCell(0)->Entry().id, first) << row;
    // Ids are row + 1, so the item at index 10 must hold id 11. A recycled cell still holding its
    // former entry fails here.
    for (int i = 0; i < loop->ShownItemCount(); ++i)
      EXPECT_EQ(ShownCell(i)->Entry().id, loop->GetShownItemByIndex(i)->ItemIndex() + 1);
  }
  // Four jumps across 30 rows may add at most two cells to those first in sight.
  EXPECT_LE(loop->CreatedItemCount(), inSight + 2) << "scrolled rows are recycled, not made";
  // Hiding destroys the list and its cells.
  controller->HidePastVotingResultView();
  Step();
  EXPECT_EQ(Past()->LoopList(), nullptr);
}

TEST_F(QVLobbyViews, AnEmptyListShowsOnlyTheNothingToDisplayText) {
  ShowPast({});
  EXPECT_TRUE(Past()->IsNothingToDisplayShown());
  EXPECT_EQ(Past()->LoopList(), nullptr);
}

TEST(QVStateSync, TheFirstRowThatHoldsDecides) {
  const int64_t now = 1'800'000'000;
  // The result window opens at the second the answer window ends, so answerEnd moves both. Without
  // created, orders stays unassigned.
  auto record = [&](bool created, bool past, bool finished, int64_t answerEnd, int64_t resultEnd) {
    QVGameData r;
    if (created) r.orders = {{QVOrderData{1, 1, {}, ""}}};
    r.show_past_voting_results = past;
    r.is_finished = finished;
    r.answer_time = {now - 20, answerEnd};
    r.result_time = {answerEnd, resultEnd};
    return r;
  };
  struct Row {
    QVGameData r;
    Target target;
    const char* what;
  };
  QVGameData emptyOrders;
  // Assigned but empty, unlike the rows above that leave orders unassigned; both must lead to the
  // rules.
  emptyOrders.orders = std::vector<QVOrderData>{};
  // Rows follow the order of precedence. The finished row also has the past list flagged and both
  // windows over, yet goes to Result. An end is inclusive: an answer end of now - 1 is over, while
  // an end equal to now still means voting.
  const Row rows[] = {
      {record(false, true, false, 0, 0), Target::PastVotingResult, "list open before a game"},
      {record(false, false, true, 0, 0), Target::RuleSetting, "no game yet"},
      {emptyOrders, Target::RuleSetting, "an empty list is no game"},
      {record(true, true, true, now - 5, now - 1), Target::Result, "finished"},
      {record(true, false, false, now - 5, now - 1), Target::PollNext, "both windows over"},
      {record(true, false, false, now - 1, now + 9), Target::GameResult, "answer window over"},
      {record(true, false, false, now, now + 10), Target::GameVoting, "the end's own second"},
      {record(true, false, false, now + 10, now + 20), Target::GameVoting, "voting"},
  };
  for (const Row& row : rows)
    EXPECT_EQ(QVMainScene::StateSyncTarget(row.r, now), row.target) << row.what;
}

TEST(QVWebPages, OnlyWebAddressesReachTheHost) {
  EXPECT_TRUE(QVWebPages::IsWebAddress("http://127.0.0.1:8080/pages/quorvel/help"));
  EXPECT_TRUE(QVWebPages::IsWebAddress("https://example.com/r/1"));
  // Covers an empty string, a scheme with no host, other schemes, a leading space, which is not
  // trimmed away, and a missing colon.
  for (const char* bad : {"", "http://", "javascript:alert(1)", "file:///etc/passwd", "intent://x",
                          " https://example.com", "HTTPS//x"})
    EXPECT_FALSE(QVWebPages::IsWebAddress(bad)) << bad;
}

}  // namespace
}  // namespace quorvel::testing
