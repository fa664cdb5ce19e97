// Team records, their wire form and the team store's pure rules.
#include <gtest/gtest.h>

#include "rooms/PhotonGameDataManager.h"
#include "rooms/PhotonTeamData.h"
#include "support/LoggedWorld.h"

using common::PhotonGameDataManager;
using common::PhotonTeamData;
using common::PhotonTeamDataList;

// The expected text is written by hand, so key order and the lack of spaces are part of the
// contract. Parsing it and writing it again must give the same bytes, which shows that no field is
// lost on the way in.
TEST(PhotonTeamData, TeamTableTravelsAsCompactJsonInFieldOrder) {
  PhotonTeamDataList table;
  table.teamList.push_back({5012, 1, {"5012_77", "5012_78"}});
  table.teamList.push_back({6100, 2, {"6100_5", "6100_9"}});
  const std::string json =
      R"({"teamList":[{"groupRoomID":5012,"teamID":1,"userIDs":["5012_77","5012_78"]},)"
      R"({"groupRoomID":6100,"teamID":2,"userIDs":["6100_5","6100_9"]}]})";
  EXPECT_EQ(table.ToJson(), json);
  auto back = PhotonTeamDataList::FromJson(json);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->ToJson(), json);
  // An empty table still writes its key with an empty array, so a receiver gets a readable object.
  EXPECT_EQ(PhotonTeamDataList{}.ToJson(), R"({"teamList":[]})");
  EXPECT_FALSE(PhotonTeamDataList::FromJson("not json"));
  // This text is valid JSON, but its root is an array. Parsing succeeds only for an object, and a
  // failure comes back as an empty result.
  EXPECT_FALSE(PhotonTeamDataList::FromJson("[1]"));
}

TEST(PhotonTeamData, MembersAddRemoveAndContain) {
  PhotonTeamData team;
  EXPECT_TRUE(team.ContainsAll({}));
  // ContainsAll asks whether every member of the team is in the given list, not the other way
  // round. A team without members therefore answers true for whatever list it gets.
  EXPECT_TRUE(team.ContainsAll({"a"}));
  team.Add("a");
  team.Add("b");
  team.Add("a");
  // Add keeps duplicates: a, b, a counts as three players.
  EXPECT_EQ(team.NumberOfPlayers(), 3);
  team.Remove("a");
  // Remove takes out the first match and stops, so a, b, a becomes b, a.
  EXPECT_EQ(team.userIDs, (std::vector<std::string>{"b", "a"}));
  EXPECT_TRUE(team.Contains("b"));
  EXPECT_FALSE(team.Contains("c"));
  // The team is now b, a. Both are in the first list, whose extra c does no harm; the second list
  // lacks b and fails.
  EXPECT_TRUE(team.ContainsAll({"a", "b", "c"}));
  EXPECT_FALSE(team.ContainsAll({"a"}));
}

struct TeamStore : LoggedWorld {
  // The base class is constructed before this initializer runs, so the world is set up by the time
  // the store component is created.
  PhotonGameDataManager* store =
      engine::GameObject::Create("Store")->AddComponent<PhotonGameDataManager>();
  void Register(std::initializer_list<const char*> ids) {
    for (const char* id : ids) store->AddUserID(id);
  }
  // Renders each team as {teamID/groupRoomID: members} in table order, so one string comparison
  // checks numbering, grouping and member order together.
  std::string Teams() const {
    std::string out;
    for (const auto& t : store->GetTeamDataList()) {
      out += "{" + std::to_string(t.teamID) + "/" + std::to_string(t.groupRoomID) + ":";
      for (const auto& id : t.userIDs) out += " " + id;
      out += "}";
    }
    return out;
  }
};

// Team size is the number of ids divided by the number of teams, rounded down. Five ids in 2 teams
// give 5 / 2 = 2 each and e is left out; one id in 2 teams gives size 0 and no team at all. Friend
// teams carry group room id 0.
TEST_F(TeamStore, FriendTeamsAreCutInRegistrationOrderAndDropTheRest) {
  struct Case {
    std::vector<const char*> ids;
    int teams;
    const char* expected;
  };
  const Case cases[] = {
      {{"a", "b", "c", "d"}, 2, "{1/0: a b}{2/0: c d}"},
      {{"a", "b", "c", "d", "e"}, 2, "{1/0: a b}{2/0: c d}"},
      {{"a", "b", "c"}, 1, "{1/0: a b c}"},
      {{"a", "b", "c"}, 0, ""},
      {{"a"}, 2, ""},
  };
  for (const auto& c : cases) {
    // Ids and teams pile up in the store, so each case has to start from an empty one.
    store->Reset();
    for (const char* id : c.ids) store->AddUserID(id);
    // The result is true even for the cases that build no team, so it can't be used to tell
    // whether teams exist.
    EXPECT_TRUE(store->CreateTeam(true, c.teams));
    EXPECT_EQ(Teams(), c.expected) << c.ids.size() << " ids, " << c.teams << " teams";
  }
}

TEST_F(TeamStore, VersusTeamsFollowSessionsInOrderOfFirstArrival) {
  // 6100 arrives first and becomes team 1, although 5012 is the smaller number. Test3 has no
  // session part, so it falls under group 0.
  Register({"6100_5", "5012_77", "6100_9", "Test3", "5012_78"});
  // The requested count of 2 does not limit a versus build: three different sessions give three
  // teams.
  store->CreateTeam(false, 2);
  EXPECT_EQ(Teams(), "{1/6100: 6100_5 6100_9}{2/5012: 5012_77 5012_78}{3/0: Test3}");
  // Builders append: a second build without a reset doubles the table.
  store->CreateTeam(false, 2);
  EXPECT_EQ(store->NumberOfTeams(), 6);
}

TEST_F(TeamStore, RegistersAndReadiesEachIdOnce) {
  Register({"5012_77", "5012_78", "5012_77"});
  EXPECT_EQ(store->NumberOfPlayers(), 2);
  // The log line is written for the repeated id as well, while the player count stays at 2. Ready
  // differs: its repeat below adds no second log line.
  EXPECT_EQ(LoggedCount("ADD USER:5012_77"), 2u);
  store->Ready("5012_78");
  store->Ready("5012_78");
  EXPECT_EQ(store->ReadyUserIDs().size(), 1u);
  EXPECT_EQ(LoggedCount("ADD READY USER:5012_78"), 1u);
  EXPECT_FALSE(store->IsAllReadyUsers());
  store->Ready("5012_77");
  EXPECT_TRUE(store->IsAllReadyUsers());
  store->Reset();
  // Reset forgets the registered ids, so the Ready call that follows has nobody to be matched
  // against.
  EXPECT_EQ(store->NumberOfPlayers(), 0);
  store->Ready("5012_77");
  EXPECT_FALSE(store->IsAllReadyUsers()) << "no registered id: never all ready";
}

TEST_F(TeamStore, LooksTeamsUpAndAnswersMissingOnesEmpty) {
  Register({"5012_77", "5012_78", "6100_5"});
  store->CreateTeam(false, 2);
  EXPECT_EQ(store->GetTeamId("6100_5"), 2);
  // An unknown id gives team 0, a number the builders don't hand out since they count from 1. The
  // miss is also logged.
  EXPECT_EQ(store->GetTeamId("9_9"), 0);
  EXPECT_TRUE(Logged("not find in team:9_9"));
  ASSERT_TRUE(store->GetTeamData(1));
  EXPECT_EQ(store->GetTeamData(1)->groupRoomID, 5012);
  // The table holds teams 1 and 2. A missing team is a null pointer here and an empty list below,
  // so callers must check the pointer before using it.
  EXPECT_EQ(store->GetTeamData(3), nullptr);
  EXPECT_TRUE(store->GetUserIDByTeamID(3).empty());
  // Outside a room the local player is in no team: team 0 is "mine", every team an opponent.
  EXPECT_TRUE(store->IsMyTeam(0));
  EXPECT_EQ(store->OpponentTeamData().size(), 2u);
  EXPECT_TRUE(store->GetLeftUsers().empty()) << "not connected";
  EXPECT_FALSE(store->IsUsersHaveLeft());
  // One entry comes back per member of team 1, and 0 stands in for each actor number that can't be
  // found outside a room.
  EXPECT_EQ(store->GetActorNumbers(1), (std::vector<int>{0, 0}));
}

TEST_F(TeamStore, AReceivedTableReplacesTheWholeTableAndAnUnreadableOneIsIgnored) {
  Register({"a", "b"});
  store->CreateTeam(true, 1);
  // The received team keeps its number 7 and its group 1; nothing is renumbered or merged with the
  // team built above.
  store->UpdateTeamData(R"({"teamList":[{"groupRoomID":1,"teamID":7,"userIDs":["x"]}]})");
  EXPECT_EQ(Teams(), "{7/1: x}");
  store->UpdateTeamData("{broken");
  EXPECT_EQ(Teams(), "{7/1: x}");
}
