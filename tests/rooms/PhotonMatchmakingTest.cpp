// Matchmaking on both room-service backends: every player has its own world, game time is
// stepped by the driver.
#include "rooms/MatchRig.h"

using common::Constants;
using common::PhotonManager;
using M = Constants::MatchingMode;
using R = Constants::MatchingGameResult;

class PhotonMatchmaking : public MatchRig {
 protected:
  // Owner 77 and member 78 of session 5012, matched as one friend team of two.
  bool MatchFriendPair() {
    // Callers reach the pair as _members[0] for the owner and _members[1] for the member, so the
    // order of these two calls matters.
    Member& owner = Add(5012, 77, 77);
    Member& member = Add(5012, 78, 77);
    if (!ConnectAll()) return false;
    In(owner, [&] { owner.manager->StartMatching(1, 2, M::Friend, {}, R::None); });
    In(member, [&] { member.manager->StartMatchingExceptOwner(1, 2, M::Friend); });
    return AllMatched({&owner, &member});
  }
};

TEST_P(PhotonMatchmaking, FriendOwnerAndTwoMembersMakeOneTeamAndTheRoomCloses) {
  Member& owner = Add(5012, 77, 77);
  Member& a = Add(5012, 78, 77);
  Member& b = Add(5012, 79, 77);
  ASSERT_TRUE(ConnectAll());
  EXPECT_EQ(owner.client->UserId(), "5012_77");
  In(owner, [&] { EXPECT_TRUE(owner.manager->StartMatching(1, 3, M::Friend, {}, R::None)); });
  In(a, [&] { EXPECT_TRUE(a.manager->StartMatchingExceptOwner(1, 3, M::Friend)); });
  In(b, [&] { EXPECT_TRUE(b.manager->StartMatchingExceptOwner(1, 3, M::Friend)); });
  // No frame has passed since the first start, so matching is still under way and a second start
  // is turned down.
  In(owner, [&] { EXPECT_FALSE(owner.manager->StartMatching(1, 3, M::Friend, {}, R::None)); });
  ASSERT_TRUE(AllMatched({&owner, &a, &b}));
  for (Member* m : {&owner, &a, &b}) {
    EXPECT_EQ(m->store->NumberOfTeams(), 1);
    EXPECT_EQ(m->store->GetTeamDataList()[0].NumberOfPlayers(), 3);
    // Friend teams carry group room 0; in the versus test below the same field holds the session
    // id.
    EXPECT_EQ(m->store->GetTeamDataList()[0].groupRoomID, 0);
    // The exact list also shows that neither listener fired twice.
    EXPECT_EQ(m->events, (std::vector<std::string>{"lobby", "matched"}));
  }
  EXPECT_EQ(Teams(*a.store), Teams(*owner.store));
  ASSERT_TRUE(owner.client->Room());
  // rfind with position 0 is a prefix test: the name starts with the owner's user id, and the rest
  // is left open.
  EXPECT_EQ(owner.client->Room()->name.rfind("room_77_", 0), 0u) << owner.client->Room()->name;
  EXPECT_EQ(owner.client->Room()->maxPlayers, 3);
  // The closing reaches the other clients through the service, so it is awaited on a member
  // instead of being checked at once.
  EXPECT_TRUE(rig.RunUntil([&] { return !a.client->Room()->isOpen; }));
  // Entering wrote each player's own "userid_{actor}" key.
  rig.Step(5);
  const auto& props = owner.client->Room()->customProperties;
  EXPECT_EQ(props.at("userid_1").AsString(), "5012_77");
  EXPECT_EQ(props.at("C0").AsInt(), 1);
  EXPECT_EQ(props.at("C1").AsInt(), 1) << "no ApplicationDataManager";
  // Three userid_ keys, one for each player, and the keys C0, C1 and C2 make six.
  EXPECT_EQ(props.size(), 6u);
}

TEST_P(PhotonMatchmaking, VersusSessionsShareARoomWithReservedSlotsAndTeamsFollowSessions) {
  Member& o1 = Add(5012, 77, 77);
  Member& m1 = Add(5012, 78, 77);
  Member& o2 = Add(6100, 5, 5);
  Member& m2 = Add(6100, 9, 5);
  ASSERT_TRUE(ConnectAll());
  In(o1, [&] { o1.manager->StartMatching(2, 2, M::Versus, {"5012_78"}, R::Lose); });
  In(o1, [&] { EXPECT_EQ(o1.manager->getRoomFilter(), "C0 = 2 AND C1 = 1 AND C2 = 2"); });
  // Only the first owner has started, so its room is sure to exist before the second session looks
  // for one.
  ASSERT_TRUE(rig.RunUntil([&] { return o1.client->InRoom(); }));
  // No room fitted: the one request made it.
  const auto& lines = rig[0].log->lines;
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.rfind("random failed", 0) == 0; }),
            0);
  EXPECT_EQ(rig[0].log->Count("created"), 1);
  // Only the teammate is listed; the owner already holds a slot by being in the room.
  EXPECT_EQ(o1.client->Room()->expectedUsers, (std::vector<std::string>{"5012_78"}));
  In(m1, [&] { m1.manager->StartMatchingExceptOwner(2, 2, M::Versus); });
  In(o2, [&] { o2.manager->StartMatching(2, 2, M::Versus, {"6100_9"}, R::Lose); });
  In(m2, [&] { m2.manager->StartMatchingExceptOwner(2, 2, M::Versus); });
  ASSERT_TRUE(AllMatched({&o1, &m1, &o2, &m2}));
  EXPECT_EQ(o2.client->Room()->name, o1.client->Room()->name);
  // The session that made the room becomes team 1 and the later one team 2. All four stores must
  // give this same text, whichever client they belong to.
  const std::string teams = "{1/5012: 5012_77 5012_78}{2/6100: 6100_5 6100_9}";
  for (Member* m : {&o1, &m1, &o2, &m2}) EXPECT_EQ(Teams(*m->store), teams);
  In(m2, [&] {
    EXPECT_EQ(m2.store->CurrentTeamId(), 2);
    EXPECT_TRUE(m2.store->IsMyTeam(2));
    // This member is in team 2, so the opponents are what is left of the two teams: team 1 alone.
    ASSERT_EQ(m2.store->OpponentTeamData().size(), 1u);
    EXPECT_EQ(m2.store->OpponentTeamData()[0].teamID, 1);
    EXPECT_EQ(m2.store->GetActorNumbers(1).size(), 2u);
  });
}

// Two sessions launched together: both owners look for a room in the same frame. Had each
// missed the other and made its own room, both would wait there until the time-out.
TEST_P(PhotonMatchmaking, VersusOwnersWhoLookInTheSameFrameMeetInOneRoom) {
  Member& o1 = Add(5012, 77, 77);
  Member& m1 = Add(5012, 78, 77);
  Member& o2 = Add(6100, 5, 5);
  Member& m2 = Add(6100, 9, 5);
  ASSERT_TRUE(ConnectAll());
  In(o1, [&] { ASSERT_TRUE(o1.manager->StartMatching(2, 2, M::Versus, {"5012_78"}, R::Lose)); });
  In(o2, [&] { ASSERT_TRUE(o2.manager->StartMatching(2, 2, M::Versus, {"6100_9"}, R::Lose)); });
  In(m1, [&] { m1.manager->StartMatchingExceptOwner(2, 2, M::Versus); });
  In(m2, [&] { m2.manager->StartMatchingExceptOwner(2, 2, M::Versus); });
  // Well within the 120 s time-out: the member's lookups repeat every 5 s.
  ASSERT_TRUE(AllMatched({&o1, &m1, &o2, &m2}, 30 * 30));
  for (Member* m : {&m1, &o2, &m2}) EXPECT_EQ(m->client->Room()->name, o1.client->Room()->name);
  // Rig indexes follow the order of the Add calls, so 0 and 2 are the two owners. Either may have
  // made the room, hence the check on the sum.
  EXPECT_EQ(rig[0].log->Count("created") + rig[2].log->Count("created"), 1);
  for (Member* m : {&o1, &m1, &o2, &m2}) {
    EXPECT_EQ(m->store->NumberOfTeams(), 2);
    EXPECT_EQ(m->events, (std::vector<std::string>{"lobby", "matched"}));
  }
}

TEST_P(PhotonMatchmaking, AThirdSessionsOwnerCannotTakeAReservedSlot) {
  Member& o1 = Add(5012, 77, 77);
  Member& o3 = Add(7000, 1, 1);
  ASSERT_TRUE(ConnectAll());
  // One team of two gives a room for two: the owner fills one slot and the reservation for 5012_78
  // the other, so nothing is left for a stranger.
  In(o1, [&] { o1.manager->StartMatching(1, 2, M::Versus, {"5012_78"}, R::None); });
  ASSERT_TRUE(rig.RunUntil([&] { return o1.client->InRoom(); }));
  // Mode, team count and team size equal those of the first owner, so it is the reserved slot that
  // keeps this one out.
  In(o3, [&] { o3.manager->StartMatching(1, 2, M::Versus, {}, R::None); });
  ASSERT_TRUE(rig.RunUntil([&] { return o3.client->InRoom(); }));
  EXPECT_NE(o3.client->Room()->name, o1.client->Room()->name);
}

TEST_P(PhotonMatchmaking, AMemberWhoseOwnerEntersLateJoinsOnTheNextLookup) {
  Member& owner = Add(5012, 77, 77);
  Member& member = Add(5012, 78, 77);
  ASSERT_TRUE(ConnectAll());
  In(member, [&] { member.manager->StartMatchingExceptOwner(1, 2, M::Friend); });
  // The member looks for a room during these 720 frames, but its owner has not made one, so it
  // must stay outside without giving up.
  rig.Step(12 * 60);
  EXPECT_FALSE(member.client->InRoom());
  In(owner, [&] { owner.manager->StartMatching(1, 2, M::Friend, {}, R::None); });
  ASSERT_TRUE(AllMatched({&owner, &member}));
  EXPECT_EQ(member.store->NumberOfPlayers(), 2);
}

TEST_P(PhotonMatchmaking, ATimeOutCancelsThenTimesOutAndReturnsToTheLobby) {
  Member& owner = Add(5012, 77, 77);
  ASSERT_TRUE(ConnectAll());
  In(owner, [&] {
    // The short limit is set before matching starts. The room wants two players and only one ever
    // comes, so the time-out is the only way out.
    owner.manager->SetMatchingTimeoutTime(3);
    owner.manager->StartMatching(1, 2, M::Friend, {}, R::None);
  });
  ASSERT_TRUE(rig.RunUntil([&] { return owner.client->InRoom(); }));
  ASSERT_TRUE(rig.RunUntil(
      [&] { return owner.manager->GetStatus() == PhotonManager::Status::MatchingCanceled; }));
  // Cancel is raised before timeout, so a listener for the second finds the first already handled.
  EXPECT_EQ(owner.events, (std::vector<std::string>{"lobby", "cancel", "timeout"}));
  EXPECT_FALSE(owner.client->InRoom());
  EXPECT_TRUE(owner.client->InLobby());
  // Leaving also empties the store, so the next match does not begin with players of this one.
  EXPECT_EQ(owner.store->NumberOfPlayers(), 0);
  // A second lobby join after leaving raised no lobby listener.
  EXPECT_EQ(std::count(owner.events.begin(), owner.events.end(), "lobby"), 1);
  In(owner, [&] { EXPECT_TRUE(owner.manager->canStartMatching()); });
}

TEST_P(PhotonMatchmaking, ACancelAfterMatchingKeepsTheRoomAndARematchWithoutResetTimesOut) {
  ASSERT_TRUE(MatchFriendPair());
  Member& owner = *_members[0];
  Member& member = *_members[1];
  In(member, [&] { member.manager->CancelMatching(); });
  EXPECT_EQ(member.manager->GetStatus(), PhotonManager::Status::MatchingCanceled);
  // Cancelling after a match clears this member's own store and raises the listener, but it does
  // not leave the room.
  EXPECT_TRUE(member.client->InRoom());
  EXPECT_EQ(member.store->NumberOfPlayers(), 0);
  EXPECT_EQ(member.events.back(), "cancel");

  // The owner matches again in its room without a reset: the old team stays and the count never fits.
  In(owner, [&] {
    owner.manager->SetMatchingTimeoutTime(4);
    EXPECT_TRUE(owner.manager->StartMatching(1, 2, M::Friend, {}, R::None));
  });
  // The owner's last event is still "matched" from the first round, so this waits until the new
  // time-out has been raised.
  ASSERT_TRUE(rig.RunUntil([&] { return owner.events.back() == "timeout"; }, 3000));
  EXPECT_FALSE(owner.manager->IsMatched());
}

TEST_P(PhotonMatchmaking, OnlyTheMasterSetsTeamsAndOnlyAPlayerDeclaresItselfReady) {
  ASSERT_TRUE(MatchFriendPair());
  Member& owner = *_members[0];
  Member& member = *_members[1];
  // Taken before the member sends its own list, so the comparison at the end shows that the teams
  // did not change.
  const std::string teams = Teams(*owner.store);
  In(member, [&] {
    common::PhotonTeamDataList forged;
    forged.teamList.push_back({0, 1, {"5012_78"}});
    // The member is not the master client, so this list must not replace the teams in either
    // store.
    member.rpc->UpdateTeamData(forged);
    // The member first names the owner and then itself. A player can declare only its own id,
    // which is why the owner makes its own call below.
    member.manager->Ready("5012_77");
    member.manager->Ready("5012_78");
  });
  In(owner, [&] { owner.manager->Ready("5012_77"); });
  ASSERT_TRUE(rig.RunUntil([&] {
    return owner.store->IsAllReadyUsers() && member.store->IsAllReadyUsers();
  }));
  for (Member* m : {&owner, &member}) {
    EXPECT_EQ(Teams(*m->store), teams);
    // Two ids in each store, one for each player, show that the declarations reached both clients.
    EXPECT_EQ(m->store->ReadyUserIDs().size(), 2u);
  }
  // The member leaves: it stays registered and shows as a leaver.
  In(member, [&] { member.client->LeaveRoom(); });
  ASSERT_TRUE(rig.RunUntil([&] {
    // The predicate runs outside In, so it brings the owner's world into scope itself each time it
    // is asked.
    engine::World::Scope scope(*owner.world);
    return owner.store->IsUsersHaveLeft();
  }));
  In(owner, [&] {
    EXPECT_EQ(owner.store->GetLeftUsers(), (std::vector<std::string>{"5012_78"}));
    EXPECT_EQ(owner.store->NumberOfPlayers(), 2);
    // The owner is actor 1. The leaver keeps its place in the team but has no actor in the room
    // any more, which shows as 0.
    EXPECT_EQ(owner.store->GetActorNumbers(1), (std::vector<int>{1, 0}));
  });
}

ROOM_SUITE(PhotonMatchmaking);
