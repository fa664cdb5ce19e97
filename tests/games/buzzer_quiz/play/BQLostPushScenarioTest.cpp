// Whole games of the buzzer quiz in which the local game server drops a push to one player
// while its push socket reconnects: at loading, at the owner's create and at a question's end.
// The player re-reads the game after the reconnect and the game ends with the ranking of a
// game without faults.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "BQScenarioSteps.h"
#include "games/buzzer_quiz/data/BQMasterManager.h"
#include "games/buzzer_quiz/flow/BQStateRuleSetting.h"
#include "games/buzzer_quiz/flow/BQStateTitleLoading.h"
#include "games/buzzer_quiz/play/BQStateGameResult.h"
#include "games/buzzer_quiz/play/BQStateGameStandby.h"
#include "server/NetworkManager.h"

namespace buzzer_quiz::testing {
namespace {

enum class LostPush { None, Ready, Created, Next };

struct LostPushCase {
  LostPush lost;
  const char* channel;
  const char* name;
};

class BQLostPushScenario : public BQScenarioSteps,
                           public ::testing::WithParamInterface<LostPushCase> {
 protected:
  BQLostPushScenario() : BQScenarioSteps(true) {}

  bool AllOn(const std::function<bool(PlaySeat&)>& on) {
    for (PlaySeat* s : worlds.Seats())
      if (!on(*s)) return false;
    return true;
  }
  // Closes the seat's push socket when the dropped push has been dropped, and waits until the
  // seat's receiver has opened a new one.
  void ReconnectAfterTheDrop(PlaySeat& seat, int appliedBefore) {
    ASSERT_TRUE(worlds.RunUntil([&] { return worlds.Faults().Applied() > appliedBefore; }))
        << "the push was never sent";
    worlds.CloseSocketsOf(seat.creds.id);
    ASSERT_TRUE(worlds.RunUntil([&] { return worlds.OpenSockets(seat.creds.id) > 0; }));
  }
  // Each seat's final ranking as "user:rank".
  std::vector<std::string> Ranking(PlaySeat& seat) {
    std::vector<std::string> out;
    for (const auto& p : BQGameDataManager::GetRanking(Record(seat), false))
      out.push_back(std::to_string(p.user_id) + ":" + std::to_string(p.rank));
    return out;
  }
};

TEST_P(BQLostPushScenario, TheGameEndsWithTheRankingOfAGameWithoutFaults) {
  const LostPushCase c = GetParam();
  PlaySeat& owner = worlds.owner;
  PlaySeat& second = worlds.second;
  PlaySeat& third = worlds.third;
  auto& faults = worlds.Faults();
  int applied = faults.Applied();
  // Every push of the channel to the second player, so that only a re-read can help it.
  if (c.lost == LostPush::Ready) faults.DropNextPushes(3, second.creds.id, c.channel);

  for (PlaySeat* s : worlds.Seats()) worlds.LoadGame(*s);
  if (c.lost == LostPush::Ready) {
    ASSERT_TRUE(worlds.RunUntil([&] { return faults.Applied() >= applied + 3; }));
    ReconnectAfterTheDrop(second, applied);
  }
  ASSERT_TRUE(worlds.RunUntil([&] {
    return AllOn([](PlaySeat& s) { return Current<BQStateRuleSetting>(s) != nullptr; });
  })) << "a player stayed on the title screen";

  applied = faults.Applied();
  if (c.lost == LostPush::Created) faults.DropNextPushes(1, second.creds.id, c.channel);
  {
    engine::World::Scope scope(*owner.world);
    const BQMaster* master = BQMasterManager::Instance()->MasterData();
    ASSERT_NE(master, nullptr);
    NetworkManager::Instance()->BuzzerQuizCreate(3, 9, master->genre_data.front().id, 1, {});
  }
  if (c.lost == LostPush::Created) ReconnectAfterTheDrop(second, applied);

  // Question 1: the owner answers right.
  ASSERT_TRUE(worlds.RunUntil([&] { return AllIn(1); }));
  applied = faults.Applied();
  if (c.lost == LostPush::Next) faults.DropNextPushes(1, second.creds.id, c.channel);
  Answer(owner, Spelling(Record(owner)));
  if (c.lost == LostPush::Next) ReconnectAfterTheDrop(second, applied);

  // Question 2: the third player answers right; a seat that lost the question's start waits
  // for the next one.
  ASSERT_TRUE(worlds.RunUntil([&] { return AllIn(2, {&owner, &third}); }));
  Answer(third, Spelling(Record(third)));

  // Question 3, the last: every seat is back in play; the owner answers right.
  ASSERT_TRUE(worlds.RunUntil([&] { return AllIn(3); }));
  Answer(owner, Spelling(Record(owner)));

  ASSERT_TRUE(worlds.RunUntil(
      [&] { return AllOn([](PlaySeat& s) { return Current<BQStateGameResult>(s) != nullptr; }); }));
  const std::vector<std::string> expected = {std::to_string(owner.creds.id) + ":1",
                                             std::to_string(third.creds.id) + ":2",
                                             std::to_string(second.creds.id) + ":3"};
  for (PlaySeat* s : worlds.Seats()) EXPECT_EQ(Ranking(*s), expected) << s->name;
  if (c.lost != LostPush::None) {
    EXPECT_GT(faults.Applied(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pushes, BQLostPushScenario,
    ::testing::Values(LostPushCase{LostPush::None, "", "NoFault"},
                      LostPushCase{LostPush::Ready, "BuzzerQuizReady", "ReadyAtLoading"},
                      LostPushCase{LostPush::Created, "BuzzerQuizCreated", "CreatedByTheOwner"},
                      LostPushCase{LostPush::Next, "BuzzerQuizNext", "NextAtAQuestionsEnd"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace buzzer_quiz::testing
