// The memory game played whole: three players and an observer against the local game server on
// one manual clock, and the same game with faults at busy moments.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "MGSessionWorlds.h"
#include "engine/World.h"
#include "games/memory_game/MGMainScene.h"
#include "games/memory_game/data/MGGameDataManager.h"
#include "games/memory_game/flow/MGStateGameLoading.h"
#include "games/memory_game/flow/MGStateRuleSetting.h"
#include "games/memory_game/flow/MGStateTitleLoading.h"
#include "games/memory_game/grid/MGCardManager.h"
#include "games/memory_game/play/MGStateGameMain.h"
#include "games/memory_game/play/MGStateGameResult.h"

namespace memorygame::testing {
namespace {

using testsupport::Current;

bool AllIn(MGSessionWorlds& w, const std::vector<Seat*>& seats, bool (*in)(Seat&)) {
  for (Seat* s : seats)
    if (!in(*s)) return false;
  return true;
}
template <class T>
bool In(Seat& s) {
  return Current<T>(s) != nullptr;
}

// Every seat of the three players through loading, rules and the order screen into play.
void StartTwelveCardGame(MGSessionWorlds& w) {
  std::vector<Seat*> players{&w.owner, &w.p1, &w.p2};
  for (Seat* s : players) {
    auto loaded = w.Loaded();
    if (std::find(loaded.begin(), loaded.end(), s) == loaded.end()) w.Join(*s);
  }
  ASSERT_TRUE(w.RunUntil([&] { return AllIn(w, players, In<MGStateRuleSetting>); }));
  ASSERT_TRUE(w.RunUntil([&] {
    engine::World::Scope scope(*w.owner.world);
    auto* rule = StateManager::Instance()->GetCurrentState<MGStateRuleSetting>();
    return rule && rule->ModeRuleSettingUI();
  }));
  w.StartWith(12);
  ASSERT_TRUE(w.RunUntil([&] { return AllIn(w, players, In<MGStateGameLoading>); }));
  ASSERT_TRUE(w.RunUntil([&] {
    for (Seat* s : players) {
      auto* play = Current<MGStateGameMain>(*s);
      if (!play || !play->IsStarted()) return false;
    }
    return true;
  }));
}

TEST(MGScenario, ThreePlayersAndAnObserverPlayTwelveCardsToTheSameRanking) {
  MGSessionWorlds w;
  ASSERT_TRUE(w.SetUp());

  // Loading waits for every ready player.
  w.Join(w.owner);
  w.Join(w.p1);
  w.Advance(6);
  EXPECT_TRUE(In<MGStateTitleLoading>(w.owner));
  EXPECT_TRUE(In<MGStateTitleLoading>(w.p1));
  StartTwelveCardGame(w);
  EXPECT_EQ(w.RequestsOf(w.owner, "GET", "/memory_game/master").size(), 1u);
  EXPECT_TRUE(w.RequestsOf(w.p1, "GET", "/memory_game/master").empty());
  EXPECT_TRUE(w.RequestsOf(w.p2, "GET", "/memory_game/master").empty());
  EXPECT_EQ(w.Record()["card_list"].size(), 12u);

  Seat* first = w.CurrentSeat();
  ASSERT_NE(first, nullptr);
  Seat* other = first == &w.p1 ? &w.p2 : &w.p1;
  // Out of turn, nothing goes out.
  auto miss = w.AMiss();
  w.Tap(*other, miss.first);
  w.Advance(0.5);
  EXPECT_TRUE(w.RequestsOf(*other, "PATCH", "/memory_game/select").empty());

  // A miss turns down after a second; only the current player sends next.
  ASSERT_TRUE(w.PlayTurn(miss));
  EXPECT_EQ(w.RequestsOf(*first, "PATCH", "/memory_game/next").size(), 1u);
  for (Seat* s : {&w.owner, &w.p1, &w.p2}) {
    if (s == first) continue;
    EXPECT_TRUE(w.RequestsOf(*s, "PATCH", "/memory_game/next").empty()) << s->name;
  }
  Seat* second = w.CurrentSeat();
  ASSERT_NE(second, first);

  // A pair flies to the taker and scores; a taken card, the first pick again or a third card
  // do nothing.
  auto pair = w.APair();
  ASSERT_TRUE(w.PlayTurn(pair));
  EXPECT_EQ(w.CurrentSeat(), second) << "a finder goes again";
  for (Seat* s : w.Loaded()) EXPECT_EQ(w.IconScore(*s, second->creds.id), 1) << s->name;
  size_t picks = w.RequestsOf(*second, "PATCH", "/memory_game/select").size();
  w.Tap(*second, pair.first);
  miss = w.AMiss();
  w.Tap(*second, miss.first);
  ASSERT_TRUE(w.RunUntil([&] { return w.AllSeePicks(miss.first, 0); }));
  w.Tap(*second, miss.first);
  w.Tap(*second, miss.second);
  w.Tap(*second, pair.second);
  ASSERT_TRUE(w.RunUntil([&] { return w.AllSeePicks(miss.first, miss.second); }));
  w.Tap(*second, pair.second);
  EXPECT_EQ(w.RequestsOf(*second, "PATCH", "/memory_game/select").size(), picks + 2);
  ASSERT_TRUE(w.RunUntil([&] { return w.Record()["second_select_card_id"] == 0; }));
  ASSERT_TRUE(w.RunUntil([&] { return w.AllSeePicks(0, 0); }));

  // An observer joining mid-game lands in play.
  w.Join(w.observer);
  ASSERT_TRUE(w.RunUntil([&] { return In<MGStateGameMain>(w.observer); }));

  // Pairs to the end: the last ends the game everywhere without a next.
  while (true) {
    auto next = w.APair();
    if (next.first == 0) break;
    Seat* seat = w.CurrentSeat();
    size_t nexts = w.RequestsOf(*seat, "PATCH", "/memory_game/next").size();
    ASSERT_TRUE(w.PlayTurn(next)) << w.Record().dump() << w.DebugState();
    if (w.APair().first == 0) {
      EXPECT_EQ(w.RequestsOf(*seat, "PATCH", "/memory_game/next").size(), nexts);
    }
  }
  for (Seat* s : w.Loaded()) ASSERT_TRUE(In<MGStateGameResult>(*s)) << s->name;
  auto ranking = w.Ranking(w.owner);
  ASSERT_EQ(ranking.size(), 3u);
  for (Seat* s : w.Loaded()) EXPECT_EQ(w.Ranking(*s), ranking) << s->name;
  EXPECT_EQ(ranking[0][1], 1);
  EXPECT_EQ(ranking[0][3], 1) << "a crown for the winner";
  w.Screenshot(w.owner, "ranking");
}

}  // namespace
}  // namespace memorygame::testing
