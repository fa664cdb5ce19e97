// The duel played on the screen, as the players would: each seat presses the pad's arrows and
// the fire button through its own pointer events; the score, the shots and the supply are read
// off every client. Then the same duel with the local game server's and the room service's
// faults at busy moments, which must end the same way.
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "TankWorlds.h"
#include "support/TapSweep.h"

namespace tank_coop::testing {
namespace {

// How a duel ends, as the clients show it.
struct Outcome {
  std::vector<std::string> scores;  // each seat's score text after the hit
  int32_t shooterShots = 0;         // after the supply, on the other client
  bool shooterWon = false;
  bool backToMatching = false;  // the back button reloaded the prototype
  bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* out) {
  *out << "scores {";
  for (const std::string& s : o.scores) *out << " \"" << s << "\"";
  *out << " } shots " << o.shooterShots << (o.shooterWon ? " won" : " not won")
       << (o.backToMatching ? ", back to matching" : ", stuck");
}

const Outcome kExpected{
    {TBCStateGameMain::ScoreText(1, 0), TBCStateGameMain::ScoreText(1, 0)}, 5, true, true};

class TankScreenDuel : public ::testing::Test {
 protected:
  // Plays the duel to its end; with `faults`, a room ticket request is reset, the target's push
  // socket closes and a push to the shooter is lost mid-round, and the leaver goes by a dead
  // network instead of leaving the room.
  Outcome Play(bool faults) {
    Outcome outcome;
    const bool started = w.Start([&] {
      if (faults) w.Faults().ResetNext("*/room_ticket");
    });
    EXPECT_TRUE(started);
    if (!started || !w.MatchAndReady(TBCPhotonDummyUI::StartMatching2Teams1PlayerFriendMatch))
      return outcome;
    if (!w.RunUntil([&] {
          for (Seat* seat : w.Seats())
            if (!w.Tanks(*seat)->GetTank(1, 0) || !w.Tanks(*seat)->GetTank(2, 0)) return false;
          return true;
        }))
      return outcome;
    Seat& shooter = w.Game(w.owner)->TeamId() == 1 ? w.owner : w.member;
    Seat& target = &shooter == &w.owner ? w.member : w.owner;
    TBCPlayerTank* gun = w.Game(shooter)->MyTank();
    TBCPlayerTank* hit = w.Game(target)->MyTank();
    EXPECT_EQ(gun->GridPosition(), (GridPos{1, 8}));
    EXPECT_EQ(hit->GridPosition(), (GridPos{8, 1}));

    // The shooter turns to face along its row; the target drives into that row.
    EXPECT_TRUE(w.TurnTo(shooter, TankWorlds::HeadingOf({1, 0})));
    if (faults) {
      w.CloseSocketsOf(target.creds.id);
      w.Faults().DropNextPushes(1, shooter.creds.id);
    }
    EXPECT_TRUE(w.DriveTo(target, {8, 8}));
    w.Screenshot(shooter, "tank_screen_aimed");
    if (!faults)
      testsupport::ExpectEveryTapLands(*shooter.world, "play",
                                       {"Forward", "Back", "Left", "Right", "Fire", "MapToggle"});
    EXPECT_TRUE(w.Press(shooter, w.PadButton(shooter, "Fire")));
    if (!w.RunUntil([&] {
          for (Seat* seat : w.Seats())
            if (w.Tanks(*seat)->GetDestroyedCount(2) != 1) return false;
          return true;
        }))
      return outcome;
    for (Seat* seat : w.Seats()) {
      outcome.scores.push_back(w.In(*seat, [&] { return w.Game(*seat)->_scoreText->text(); }));
      EXPECT_EQ(w.Tanks(*seat)->GetDestroyedCount(1), 0) << seat->name;
    }
    EXPECT_TRUE(w.RunUntil([&] { return w.Tanks(shooter)->GetTank(1, 0)->Shots() == 4; }));
    EXPECT_EQ(Shots(shooter), TBCControllPanel::ShotsText(4));
    // The target comes back far from the shooter with full shots, on both clients.
    const GridPos back = hit->GridPosition();
    EXPECT_GT(std::hypot(back.x - 1, back.y - 8), 8) << back.x << "," << back.y;
    EXPECT_TRUE(
        w.RunUntil([&] { return w.Tanks(shooter)->GetTank(2, 0)->GridPosition() == back; }));
    EXPECT_EQ(w.Tanks(shooter)->GetTank(2, 0)->Shots(), 5);
    EXPECT_EQ(Shots(target), TBCControllPanel::ShotsText(5));
    w.Screenshot(shooter, "tank_screen_after_hit");

    // The shooter drives onto supplies until its shots are full again.
    for (int tries = 0; tries < 4 && w.Tanks(target)->GetTank(1, 0)->Shots() < 5; ++tries) {
      if (!w.RunUntil([&] { return !w.Supplies(shooter).empty(); }, 2400)) break;
      std::vector<GridPos> supplies = w.Supplies(shooter);
      GridPos nearest = supplies.front();
      for (GridPos s : supplies)
        if (w.Route(shooter, gun->GridPosition(), s).size() <
            w.Route(shooter, gun->GridPosition(), nearest).size())
          nearest = s;
      EXPECT_TRUE(w.DriveTo(shooter, nearest));
      w.RunUntil([&] { return w.Tanks(target)->GetTank(1, 0)->Shots() == 5; }, 120);
    }
    outcome.shooterShots = w.Tanks(target)->GetTank(1, 0)->Shots();
    EXPECT_EQ(gun->Shots(), outcome.shooterShots);
    EXPECT_EQ(Shots(shooter), TBCControllPanel::ShotsText(outcome.shooterShots));

    // The target goes for good; the shooter wins and plays again.
    if (faults)
      EXPECT_TRUE(w.DropRoomSocket(target));
    else
      w.In(target, [] { common::PhotonManager::Instance()->LeaveRoom(); });
    if (!w.RunUntil([&] { return w.Game(shooter)->IsOver(); })) return outcome;
    outcome.shooterWon = w.Game(shooter)->_winText->ActiveSelf();
    w.Screenshot(shooter, "tank_screen_won");
    EXPECT_TRUE(w.Press(shooter, w.Game(shooter)->_backButton->gameObject()));
    outcome.backToMatching = w.RunUntil([&] {
      TBCPhotonDummyUI* panel = w.Panel(shooter);
      return testsupport::Current<TBCStateConnectServer>(shooter) && panel &&
             panel->_matchingButtons->ActiveSelf();
    });
    return outcome;
  }

  std::string Shots(Seat& seat) {
    return w.In(seat, [&] {
      auto* text = w.ScreenObject(seat, "Shots")->GetComponentInChildren<engine::ui::Text>();
      return text ? text->text() : std::string();
    });
  }

  TankWorlds w{false};
};

TEST_F(TankScreenDuel, PressesDriveAimFireAndRefillOnEveryClient) {
  EXPECT_EQ(Play(false), kExpected);
}

TEST_F(TankScreenDuel, FaultsAtBusyMomentsEndTheSameWay) {
  EXPECT_EQ(Play(true), kExpected);
  EXPECT_GE(w.Faults().Applied(), 1) << "the reset room ticket request";
}

}  // namespace
}  // namespace tank_coop::testing
