// The memory game played whole: three players and an observer against the local game server on
// one manual clock, and the same game with faults at busy moments.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "MGSessionWorlds.h"
#include "engine/World.h"
#include "engine/input/Touches.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ParticleSystem.h"
#include "frame/data/ApplicationDataManager.h"
#include "games/memory_game/MGMainScene.h"
#include "games/memory_game/MGUnattendedPlay.h"
#include "games/memory_game/data/MGGameDataManager.h"
#include "games/memory_game/flow/MGStateGameLoading.h"
#include "games/memory_game/flow/MGStateRuleSetting.h"
#include "games/memory_game/flow/MGStateTitleLoading.h"
#include "games/memory_game/grid/MGCardManager.h"
#include "games/memory_game/play/MGStateGameMain.h"
#include "games/memory_game/play/MGStateGameResult.h"
#include "games/memory_game/views/MGGameResult.h"
#include "games/memory_game/views/MGModeRuleSetting.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/FakeShareSheet.h"
#include "support/TapSweep.h"

namespace memorygame::testing {
namespace {

using testsupport::Current;
using testsupport::StateOf;

// Stops at the first seat that says no, and is true for an empty list. The predicate is a plain
// function pointer, so In<T> fits but a lambda with captures does not.
bool AllIn(MGSessionWorlds& w, const std::vector<Seat*>& seats, bool (*in)(Seat&)) {
  for (Seat* s : seats)
    if (!in(*s)) return false;
  return true;
}
// Current gives null when the seat is in another state, so this asks about the state the seat is
// in right now.
template <class T>
bool In(Seat& s) {
  return Current<T>(s) != nullptr;
}

// The pointers lead into w and hold only while it lives. The observer is left out, so waits over
// this list do not depend on it.
std::vector<Seat*> Players(MGSessionWorlds& w) { return {&w.owner, &w.p1, &w.p2}; }

// The three players, loaded if they are not yet, on the rule screen with the owner's stepper.
void ReachTheRules(MGSessionWorlds& w) {
  // Seats already loaded are skipped, which lets a test bring some of them in first and still call
  // this. The loaded list is asked for again on each pass because a join may change it.
  const auto players = Players(w);
  for (Seat* s : players) {
    auto loaded = w.Loaded();
    if (std::find(loaded.begin(), loaded.end(), s) == loaded.end()) w.Join(*s);
  }
  // A failed ASSERT leaves only this helper, not the test that called it. The wait includes the
  // owner's rule view because callers go on to use it at once.
  ASSERT_TRUE(w.RunUntil([&] {
    auto* rule = Current<MGStateRuleSetting>(w.owner);
    return rule && rule->ModeRuleSettingUI() && AllIn(w, players, In<MGStateRuleSetting>);
  }));
}

// Every seat of the three players through loading, rules and the order screen into play.
void StartGame(MGSessionWorlds& w, int cards = 12) {
  const auto players = Players(w);
  ReachTheRules(w);
  w.StartWith(cards);
  ASSERT_TRUE(w.RunUntil([&] { return AllIn(w, players, In<MGStateGameLoading>); }));
  // Being in the play state is not enough: each seat must also report that play has started before
  // a test looks for the current player.
  ASSERT_TRUE(w.RunUntil([&] {
    for (Seat* s : players) {
      auto* play = Current<MGStateGameMain>(*s);
      if (!play || !play->IsStarted()) return false;
    }
    return true;
  }));
}

// The ranking the server's record gives, as the seats show it.
std::vector<std::vector<int>> ExpectedRanking(MGSessionWorlds& w) {
  // Scores are counted afresh from the server's cards, so a seat that missed a push cannot agree
  // with this by accident. Ordering and ranks still come from the game's own Ranking, so only the
  // scores are checked independently.
  nlohmann::json record = w.Record();
  std::vector<std::pair<int32_t, int>> scores;
  for (const auto& id : record["ready_user_ids"]) {
    int held = 0;
    for (const auto& c : record["card_list"]) held += c["acquired_user_id"] == id;
    // Two cards make one point: a player holding 6 cards scores 3.
    scores.emplace_back(id.get<int>(), held / 2);
  }
  std::vector<std::vector<int>> rows;
  // The columns are user id, rank, score and crown, the last being 1 for rank 1 and 0 otherwise.
  // Players who share rank 1 each get a crown. The rows must keep the shape of the seats' own
  // ranking, as the two are compared whole.
  for (const auto& r : MGGameResult::Ranking(scores))
    rows.push_back({r.userID, r.rank, r.score, r.rank == 1 ? 1 : 0});
  return rows;
}

TEST(MGScenario, ThreePlayersAndAnObserverPlayTwelveCardsToTheSameRanking) {
  MGSessionWorlds w;
  ASSERT_TRUE(w.SetUp());

  // Runs before StartGame, which then joins whichever players are not loaded yet.
  testsupport::ExpectLoadingWaitsForTheRest<MGStateTitleLoading>(w, w.owner, w.p1);
  StartGame(w);
  EXPECT_FALSE(engine::input::Touches::Of(*w.p1.world).MultiTouchEnabled())
      << "two fingers cannot pick two cards at once";
  // Only the owner asks for the master, and only once.
  EXPECT_EQ(w.RequestsOf(w.owner, "GET", "/memory_game/master").size(), 1u);
  EXPECT_TRUE(w.RequestsOf(w.p1, "GET", "/memory_game/master").empty());
  EXPECT_TRUE(w.RequestsOf(w.p2, "GET", "/memory_game/master").empty());
  EXPECT_EQ(w.Record()["card_list"].size(), 12u);

  Seat* first = w.CurrentSeat();
  ASSERT_NE(first, nullptr);
  // Some player who does not have the turn: p2 if p1 plays, otherwise p1, also when the owner
  // plays.
  Seat* other = first == &w.p1 ? &w.p2 : &w.p1;
  // Out of turn, nothing goes out.
  auto miss = w.AMiss();
  w.Tap(*other, miss.first);
  // Time has to pass before the check, or a request still on its way would go unnoticed.
  w.Advance(0.5);
  EXPECT_TRUE(w.RequestsOf(*other, "PATCH", "/memory_game/select").empty());

  testsupport::ExpectEveryTapLands(*first->world, "cards", {"PlayingCard"});
  // A miss turns down after a second; only the current player sends next.
  ASSERT_TRUE(w.PlayTurn(miss));
  // If every seat sent next after a miss, the turn would move on several times, so the count is
  // checked on all three players.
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
  // One pair is one point, and each loaded seat must show it, not just the one that found it.
  for (Seat* s : w.Loaded()) EXPECT_EQ(w.IconScore(*s, second->creds.id), 1) << s->name;
  // Taken after the pair was played, so its two picks are already in the number. Of the six taps
  // that follow, only the first on each missed card may send a request, hence picks + 2 below.
  size_t picks = w.RequestsOf(*second, "PATCH", "/memory_game/select").size();
  w.Tap(*second, pair.first);
  miss = w.AMiss();
  w.Tap(*second, miss.first);
  // The first pick must have reached every seat before it is tapped again, so that the second tap
  // meets a known pick.
  ASSERT_TRUE(w.RunUntil([&] { return w.AllSeePicks(miss.first, 0); }));
  w.Tap(*second, miss.first);
  w.Tap(*second, miss.second);
  w.Tap(*second, pair.second);
  ASSERT_TRUE(w.RunUntil([&] { return w.AllSeePicks(miss.first, miss.second); }));
  w.Tap(*second, pair.second);
  EXPECT_EQ(w.RequestsOf(*second, "PATCH", "/memory_game/select").size(), picks + 2);
  // The server clears the picks first and the seats follow, so both are waited for. The observer
  // then joins a table with no open pick.
  ASSERT_TRUE(w.RunUntil([&] { return w.Record()["second_select_card_id"] == 0; }));
  ASSERT_TRUE(w.RunUntil([&] { return w.AllSeePicks(0, 0); }));

  // An observer joining mid-game lands in play.
  w.Join(w.observer);
  ASSERT_TRUE(w.RunUntil([&] { return In<MGStateGameMain>(w.observer); }));

  // Pairs to the end: the last ends the game everywhere without a next.
  while (true) {
    // A first id of 0 means that no pair is left.
    auto next = w.APair();
    if (next.first == 0) break;
    // Seat and count are read before the turn, because the pair may end the game and the
    // comparison needs the number from before it.
    Seat* seat = w.CurrentSeat();
    size_t nexts = w.RequestsOf(*seat, "PATCH", "/memory_game/next").size();
    ASSERT_TRUE(w.PlayTurn(next)) << w.Record().dump() << w.DebugState();
    // No pair left after the turn means that this was the last one, and its finder must not have
    // sent another next.
    if (w.APair().first == 0) {
      EXPECT_EQ(w.RequestsOf(*seat, "PATCH", "/memory_game/next").size(), nexts);
    }
  }
  for (Seat* s : w.Loaded()) ASSERT_TRUE(In<MGStateGameResult>(*s)) << s->name;
  auto ranking = w.Ranking(w.owner);
  // Four seats are loaded but only three rows are expected: the observer sees the ranking without
  // being in it.
  ASSERT_EQ(ranking.size(), 3u);
  for (Seat* s : w.Loaded()) EXPECT_EQ(w.Ranking(*s), ranking) << s->name;
  EXPECT_EQ(ranking[0][1], 1);
  EXPECT_EQ(ranking[0][3], 1) << "a crown for the winner";
  w.Screenshot(w.owner, "ranking");
  testsupport::ExpectEveryTapLands(*w.owner.world, "ranking",
                                   {"PlayAgainButton", "ShareButton", "PlayOtherGamesButton"});

  // The share sheet gets the ranking as a PNG with the game's hashtag.
  auto sheet = std::make_shared<platform::FakeShareSheet>();
  // The fake has to be in place before the click, so that the call is recorded there.
  platform::DeviceServices::Of(*w.owner.world).SetShareSheet(sheet);
  ASSERT_TRUE(w.RunUntil([&] { return StateOf<MGStateGameResult>(w.owner)->CanShare(); }));
  {
    // The click runs with the owner's world as the current one. The scope closes before the next
    // RunUntil, which is left to run the worlds itself.
    engine::World::Scope scope(*w.owner.world);
    StateOf<MGStateGameResult>(w.owner)->GameResult()->OnClickShare();
  }
  ASSERT_TRUE(w.RunUntil([&] { return sheet->Calls().size() == 1; }));
  // The hashtag is read inside the owner's world because Instance depends on which world is
  // current.
  const std::string hashTag =
      w.In(w.owner, [] { return common::ApplicationDataManager::Instance()->HashTag(); });
  EXPECT_NE(sheet->Calls()[0].request.text.find(hashTag), std::string::npos)
      << sheet->Calls()[0].request.text;
  auto png = engine::render::Texture::LoadFile(sheet->Calls()[0].request.filePath);
  ASSERT_TRUE(png) << sheet->Calls()[0].request.filePath;
  EXPECT_EQ(png->Width(), 1125);
  EXPECT_EQ(png->Height(), 2000);
  // Each matching log adds one, so a share logged twice fails just as a missing one does.
  int shares = 0;
  for (const auto& r : w.owner.host->Requests())
    shares += r.name == "sendLog" && r.text.find("memorygame") != std::string::npos &&
              r.text.find("share") != std::string::npos;
  EXPECT_EQ(shares, 1);
}

// The other scenarios use the default transport, while this one asks for real sockets and stops
// once the deal is in.
TEST(MGScenario, TheDealReachesEverySeatOverLoopbackSockets) {
  MGSessionWorlds w(/*inProcess=*/false);
  ASSERT_TRUE(w.SetUp());
  ReachTheRules(w);
  w.StartWith(12);
  const auto players = Players(w);
  ASSERT_TRUE(w.RunUntil([&] { return AllIn(w, players, In<MGStateGameLoading>); }));
  // Reads each seat's own data manager instead of the server's record, so the check fails if the
  // deal was made but did not arrive.
  for (Seat* s : players)
    EXPECT_EQ(w.In(*s, [] { return MGGameDataManager::Instance()->CardList().size(); }), 12u)
        << s->name;
}

TEST(MGScenario, AFailedCreateLetsTheOwnerStartAgain) {
  MGSessionWorlds w;
  ASSERT_TRUE(w.SetUp());
  const auto players = Players(w);
  ReachTheRules(w);
  // Looks up the view and its button on each call, so it follows a view that is rebuilt. It needs
  // the owner to be on the rule screen, since the state is used without a null check.
  auto startTakesPresses = [&] {
    return w.In(w.owner, [&] {
      auto* view = Current<MGStateRuleSetting>(w.owner)->ModeRuleSettingUI();
      return view->_startButton->IsInteractable();
    });
  };
  EXPECT_TRUE(startTakesPresses());
  // Answers the owner's create with status 500. It must be added before StartWith sends the
  // request.
  w.Faults().Add({"*/memory_game", "POST", devserver::FaultKind::Status, 1, {}, 500});
  w.StartWith(12);
  EXPECT_FALSE(startTakesPresses()) << "spent while the create is on its way";
  ASSERT_TRUE(w.RunUntil([&] { return startTakesPresses(); }));
  // One more second shows that nothing arrives late: no cards are dealt and no seat leaves the
  // rules.
  w.Advance(1);
  // A record with no card_list at all counts as empty here too.
  EXPECT_TRUE(w.Record().value("card_list", nlohmann::json::array()).empty());
  EXPECT_TRUE(AllIn(w, players, In<MGStateRuleSetting>));
  w.Screenshot(w.owner, "stepper");
  testsupport::ExpectEveryTapLands(*w.owner.world, "rules", {"PlusButton", "StartButton"});

  w.StartWith(12);
  ASSERT_TRUE(w.RunUntil([&] { return AllIn(w, players, In<MGStateGameLoading>); }));
  // Two presses, two requests: the failed create was not sent again by itself.
  EXPECT_EQ(w.RequestsOf(w.owner, "POST", "/memory_game").size(), 2u);
  EXPECT_EQ(w.Record()["card_list"].size(), 12u);
}

TEST(MGScenario, UnattendedSeatsStartWithTheDefaultCountAndPlayToTheRanking) {
  MGSessionWorlds w;
  ASSERT_TRUE(w.SetUp());
  const auto players = Players(w);
  for (Seat* s : players) w.Join(*s);
  std::set<int> pickers;
  ASSERT_TRUE(w.RunUntil(
      [&] {
        bool over = true;
        // The &= is needed: it calls PlayUnattended for each seat even when an earlier one is not
        // done. With && the later seats would stand still behind the first unfinished one, and the
        // game would stall on their turn.
        for (Seat* s : players) over &= w.In(*s, [] { return PlayUnattended({}); });
        return over;
      },
      200000))
      << w.DebugState();
  EXPECT_EQ(w.Record()["number_of_cards"], 20) << "the master's default";
  for (Seat* s : players)
    if (!w.RequestsOf(*s, "PATCH", "/memory_game/select").empty()) pickers.insert(s->creds.id);
  // A set of ids, so a seat with many picks counts once. Two is enough because turns pass on
  // misses, and one of three players may never get to pick.
  EXPECT_GE(pickers.size(), 2u) << "more than one seat took turns";
  auto expected = ExpectedRanking(w);
  for (Seat* s : players) EXPECT_EQ(w.Ranking(*s), expected) << s->name;
}

TEST(MGScenario, FaultsAtBusyMomentsEndWithTheRankingOfTheRecord) {
  MGSessionWorlds w;
  ASSERT_TRUE(w.SetUp());
  StartGame(w);
  auto& faults = w.Faults();

  // Every attempt of one pick is reset: the pick is let go and tapped again.
  Seat* current = w.CurrentSeat();
  ASSERT_NE(current, nullptr);
  auto miss = w.AMiss();
  // Remembered so that the wait below can tell these four resets from faults applied earlier.
  int applied = faults.Applied();
  faults.ResetNext("*/memory_game/select", 4);
  w.Tap(*current, miss.first);
  ASSERT_TRUE(w.RunUntil([&] {
    engine::World::Scope scope(*current->world);
    // The first pick is 0 before the tap as well, so that test alone would pass at once. The fault
    // count makes the wait last until all four attempts have failed, and only then does 0 mean
    // that the pick was let go.
    return faults.Applied() >= applied + 4 &&
           MGGameDataManager::Instance()->FirstSelectCardID() == 0;
  }));
  // No attempt got through, so the server knows nothing of the pick and the same two cards can be
  // played again.
  EXPECT_EQ(w.Record()["first_select_card_id"], 0);
  ASSERT_TRUE(w.PlayTurn(miss));

  // The current player's socket closes between its two picks: it reads the record again and
  // still ends the turn.
  current = w.CurrentSeat();
  miss = w.AMiss();
  w.Tap(*current, miss.first);
  // Every seat, and so the server, has the first pick before the socket is closed, which puts the
  // break between the two picks.
  ASSERT_TRUE(w.RunUntil([&] { return w.AllSeePicks(miss.first, 0); }));
  w.CloseSocketsOf(current->creds.id);
  w.Tap(*current, miss.second);
  ASSERT_TRUE(w.RunUntil([&] { return w.OpenSockets(current->creds.id) > 0; }));
  // A cleared second pick in the record shows that the turn was ended. The seats are waited for
  // separately, since the one that lost its socket has to catch up.
  ASSERT_TRUE(w.RunUntil([&] { return w.Record()["second_select_card_id"] == 0; }))
      << w.DebugState();
  ASSERT_TRUE(w.RunUntil([&] { return w.AllSeePicks(0, 0); })) << w.DebugState();

  // A seat that loses both pushes of a pair sees it taken once the next turn starts.
  current = w.CurrentSeat();
  Seat* other = current == &w.p1 ? &w.p2 : &w.p1;
  auto pair = w.APair();
  // Two pushes, one for each pick of the pair, are dropped for this one seat. The others still
  // receive theirs.
  faults.DropNextPushes(2, other->creds.id, "MemoryGameSelect");
  ASSERT_TRUE(w.PlayTurn(pair)) << w.DebugState();
  {
    engine::World::Scope scope(*other->world);
    // The instance belongs to the world in scope, so this is the grid of the seat that missed the
    // pushes.
    MGCardManager* cards = MGCardManager::Instance();
    EXPECT_TRUE(cards->GetMGCard(pair.first)->IsHidden());
    EXPECT_TRUE(cards->GetMGCard(pair.second)->IsHidden());
  }
  EXPECT_EQ(w.IconScore(*other, current->creds.id), 1) << "the score follows the record";

  while (true) {
    auto next = w.APair();
    if (next.first == 0) break;
    ASSERT_TRUE(w.PlayTurn(next)) << w.DebugState();
  }
  auto expected = ExpectedRanking(w);
  // The observer has not joined yet, so these are the three players.
  for (Seat* s : w.Loaded()) EXPECT_EQ(w.Ranking(*s), expected) << s->name;

  // An observer joining after the end lands on the result.
  w.Join(w.observer);
  // Reaches the result without having seen any play, so its ranking can only come from the
  // finished record.
  ASSERT_TRUE(w.RunUntil([&] { return In<MGStateGameResult>(w.observer); }));
  EXPECT_EQ(w.Ranking(w.observer), expected);
}

TEST(MGScenario, ThirtyCardsTakeTheirGridAndAPairFliesToItsTaker) {
  MGSessionWorlds w;
  ASSERT_TRUE(w.SetUp());
  const auto players = Players(w);
  StartGame(w, 30);
  ASSERT_EQ(w.Record()["card_list"].size(), 30u);
  Seat* taker = w.CurrentSeat();
  ASSERT_NE(taker, nullptr);
  auto pair = w.APair();
  // The two picks are tapped one by one instead of through PlayTurn, which would run the turn to
  // its end and past the flight that is examined here.
  w.Tap(*taker, pair.first);
  ASSERT_TRUE(w.RunUntil([&] { return w.AllSeePicks(pair.first, 0); }));
  w.Tap(*taker, pair.second);
  // The wait ends when the second pick is seen everywhere, and the time to mid-flight is counted
  // from there: 1 + 0.15 = 1.15 seconds.
  ASSERT_TRUE(w.RunUntil([&] { return w.AllSeePicks(pair.first, pair.second); }));
  // The judge's second, then half of the 0.3 s flight.
  w.Advance(1.15);
  w.In(w.p1, [&] {
    MGCardManager* cards = MGCardManager::Instance();
    EXPECT_EQ(cards->MGCardList().size(), 30u);
    EXPECT_TRUE(cards->GetMGCard(pair.first)->IsHidden());
    // The originals are hidden already while the score is still 0, so hiding and scoring must stay
    // separate steps.
    EXPECT_EQ(w.IconScore(w.p1, taker->creds.id), 0) << "scored on arrival";
  });
  w.Screenshot(w.p1, "thirty_cards_mid_flight");
  w.In(w.p1, [&] {
    // The copies fly over the icons and the turn banner, their sparks on the way they came.
    MGCardManager* cards = MGCardManager::Instance();
    // The banner's order is read from the scene instead of being written here, so the check holds
    // if the layers are renumbered.
    const int bannerOrder = w.p1.world->FindObjectOfType<MGMainScene>()
                                ->_iconLayer->GetComponent<engine::ui::Canvas>()
                                ->sortingOrder;
    std::vector<std::pair<engine::Vec3, engine::Vec3>> paths;
    for (MGCard* card : w.p1.world->FindObjectsOfType<MGCard>()) {
      // The search also finds the 30 dealt cards. Those sit directly under a grid layout, so
      // whatever remains is a copy in flight.
      if (card->gameObject()->Parent()->GetComponent<engine::ui::GridLayoutGroup>()) continue;
      // A copy carries the id of its card, which leads back to the slot where its flight began.
      MGCard* source = cards->GetMGCard(card->CardData().card_id);
      // Inside a lambda a failed ASSERT returns from the lambda only, and the test goes on after
      // it.
      ASSERT_NE(source, nullptr);
      paths.emplace_back(source->gameObject()->transform().Position(),
                         card->gameObject()->transform().Position());
      auto* canvas = card->gameObject()->GetComponentInParent<engine::ui::Canvas>();
      ASSERT_NE(canvas, nullptr);
      EXPECT_GT(canvas->sortingOrder, bannerOrder);
    }
    ASSERT_EQ(paths.size(), 2u);
    auto sparks = w.p1.world->FindObjectsOfType<engine::ui::ParticleSystem>();
    // Without this check the loop below would pass when there are no sparks at all.
    ASSERT_FALSE(sparks.empty());
    for (auto* spark : sparks) {
      engine::Vec3 at = spark->gameObject()->transform().Position();
      // Starts far above any real distance. A spark is not tied to a certain copy, so the nearer
      // of the two paths counts.
      float nearest = 1e9f;
      for (const auto& [from, to] : paths) {
        engine::Vec3 d = to - from;
        // Finds how far along the path the spark lies, limited to the stretch already flown. For a
        // path from (0, 0) to (10, 0) and a spark at (4, 0.5), t is 40 / 100 = 0.4, the nearest
        // point is (4, 0) and the distance 0.5 passes. The 1e-6 floor avoids dividing by zero if a
        // copy has not moved yet.
        float t = std::clamp(
            engine::Vec3::Dot(at - from, d) / std::max(engine::Vec3::Dot(d, d), 1e-6f), 0.0f, 1.0f);
        nearest = std::min(nearest, (at - (from + d * t)).Length());
      }
      EXPECT_LT(nearest, 1.0f) << "a spark at " << at.x << ", " << at.y;
    }
  });
  // Once the flight is over, the taker's point must show on all three players' screens, not only
  // on the taker's own.
  ASSERT_TRUE(w.RunUntil([&] {
    for (Seat* s : players)
      if (w.IconScore(*s, taker->creds.id) != 1) return false;
    return true;
  }));
}

}  // namespace
}  // namespace memorygame::testing
