// Room user ids, the lobby filter, room names and the size of a matching.
#include <gtest/gtest.h>

#include "rooms/PhotonRoomRules.h"
#include "rooms/PhotonUtil.h"
#include "server/NetworkManager.h"
#include "server/UserDataManager.h"
#include "support/LoggedWorld.h"

using common::Constants;
using common::PhotonRoomRules;
using common::PhotonUtil;

TEST(PhotonUtil, ParsesTheFirstDigitsUnderscoreDigitsAnywhere) {
  struct Case {
    const char* text;
    int32_t group;
    int32_t user;
  };
  // The first digits_digits found anywhere counts: x12_34_56 gives 12 and 34, and in a_1 22_3 the
  // underscore after a has no digits before it, so the match is 22_3. Both parts must fit in 32
  // bits; if either overflows, both outputs are 0, not just the bad one.
  const Case cases[] = {
      {"5012_77", 5012, 77},
      {"0_77", 0, 77},
      {"Test3", 0, 0},
      {"x12_34_56", 12, 34},
      {"a_1 22_3", 22, 3},
      {"12_", 0, 0},
      {"_12", 0, 0},
      {"", 0, 0},
      {"2147483647_2147483647", 2147483647, 2147483647},
      {"2147483648_1", 0, 0},
      {"1_99999999999999999999", 0, 0},
  };
  for (const auto& c : cases) {
    // Starting at -1 shows that the call writes both outputs even when nothing matches.
    int32_t group = -1;
    int32_t user = -1;
    PhotonUtil::GetKestronaGroupRoomIDAndUserIDFromPhotonUserID(c.text, group, user);
    EXPECT_EQ(group, c.group) << c.text;
    EXPECT_EQ(user, c.user) << c.text;
  }
  EXPECT_EQ(PhotonUtil::MakePhotonUserID(5012, 77), "5012_77");
}

// C0 holds the mode, C1 the number passed second and C2 the recent result. Versus with None leaves
// C2 out, so rooms of every result match; Friend leaves it out even when a win is passed.
TEST(PhotonRoomRules, FiltersCarryTheRecentResultOnlyInVersus) {
  using M = Constants::MatchingMode;
  using R = Constants::MatchingGameResult;
  EXPECT_EQ(PhotonRoomRules::RoomFilter(M::Versus, 22, R::Lose), "C0 = 2 AND C1 = 22 AND C2 = 2");
  EXPECT_EQ(PhotonRoomRules::RoomFilter(M::Versus, 22, R::None), "C0 = 2 AND C1 = 22");
  EXPECT_EQ(PhotonRoomRules::RoomFilter(M::Friend, 1, R::Win), "C0 = 1 AND C1 = 1");
}

TEST(PhotonRoomRules, NamesRoomsAfterTheHostOrARandomNumber) {
  EXPECT_EQ(PhotonRoomRules::RoomName(77, 5, 123), "room_77_123");
  // A host id of 0 means there is no host, so the second number takes its place in the name.
  EXPECT_EQ(PhotonRoomRules::RoomName(0, 5, 123), "room_5_123");
}

TEST(PhotonRoomRules, SizesAMatchingFromTeamsAndPlayers) {
  struct Case {
    bool owner;
    int32_t teams, players;
    int32_t expected;
    uint8_t roomSize;
  };
  // For an owner with two positive counts the product sets both numbers: 2 x 2 gives 4 expected
  // and a room of 4. A count of zero or less falls back to 16 expected and the default room size,
  // passed below as 9. A member keeps that default size whatever the counts are: 1 x 3 gives 3
  // expected and 9.
  const Case cases[] = {
      {true, 2, 2, 4, 4},     {true, 1, 0, 16, 9},   {true, 0, 2, 16, 9},
      {true, 4, 4, 16, 16},   {false, 2, 2, 4, 9},   {false, 16, 16, 0, 9},
      {true, -1, 3, 16, 9},   {false, 1, 3, 3, 9},
  };
  for (const auto& c : cases) {
    auto size = c.owner ? PhotonRoomRules::OwnerSize(c.teams, c.players, 9)
                        : PhotonRoomRules::MemberSize(c.teams, c.players, 9);
    EXPECT_EQ(size.expectedTotal, c.expected) << c.owner << " " << c.teams << "x" << c.players;
    EXPECT_EQ(size.roomSize, c.roomSize) << c.owner << " " << c.teams << "x" << c.players;
  }
}

struct PhotonUtilSession : LoggedWorld {};

TEST_F(PhotonUtilSession, OtherPlayersOfTheSessionWithoutObserversOrSelf) {
  // Without the managers both helpers still answer, with session 0 and an empty list, so they can
  // be called before a session exists.
  EXPECT_EQ(PhotonUtil::GetGroupRoomSessionID(), 0);
  EXPECT_TRUE(PhotonUtil::GetPlayerIDsWithoutSelf().empty()) << "no user list";
  auto* root = engine::GameObject::Create("Managers");
  auto* users = root->AddComponent<common::UserDataManager>();
  auto* net = root->AddComponent<NetworkManager>();
  net->SetChatGroupRoomSessionID(5012);
  common::UserDataManager::SetUserID(77);
  // User 77 is the local player and 79 an observer, which leaves 78 as the one id to expect.
  for (auto [id, observer] : {std::pair{77, false}, {78, false}, {79, true}}) {
    common::UserDataManager::SessionUser u;
    u.user.id = id;
    u.user.name = "u" + std::to_string(id);
    u.is_observer = observer;
    u.is_player = !observer;
    users->AddUsersData(u);
  }
  EXPECT_EQ(PhotonUtil::GetGroupRoomSessionID(), 5012);
  EXPECT_EQ(PhotonUtil::GetPlayerIDsWithoutSelf(), (std::vector<std::string>{"5012_78"}));
}
