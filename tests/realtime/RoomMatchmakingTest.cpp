/*
 * Checks how clients create, find, join and leave rooms, and which code they get when refused. A
 * client call only says whether the request was sent; the outcome comes later, so the tests drive
 * the rig with RunUntil and then read the client's room or its log. C(i) and L(i) belong to the
 * same player, whose user id is "u" and i + 1. Much of what is checked rests on seats: a room is
 * full when its members and the seats held for expected users reach its maximum.
 */
#include <algorithm>

#include "RoomSuite.h"

using platform::RoomErrorCode;
using platform::RoomOptions;
using platform::RoomValue;

class RoomMatchmaking : public RoomSuite {
 protected:
  // Gives a room the three int properties that the filters ask about and names them for the lobby,
  // so that room lists carry them too. Listed(2, 22) is found by "C0 = 2 AND C1 = 22".
  static RoomOptions Listed(int mode, int app, uint8_t maxPlayers = 4) {
    RoomOptions o;
    o.maxPlayers = maxPlayers;
    o.customRoomProperties = {{"C0", int32_t(mode)}, {"C1", int32_t(app)}, {"C2", int32_t(0)}};
    o.customRoomPropertiesForLobby = {"C0", "C1", "C2"};
    return o;
  }
  bool Create(size_t i, const std::string& name, RoomOptions options,
              std::vector<std::string> expected = {}) {
    // False if the request was not sent, without waiting, or if the room was not reached in time;
    // callers assert on it.
    return C(i).CreateRoom(name, std::move(options), std::move(expected)) &&
           rig.RunUntil([&] { return C(i).InRoom(); });
  }
  std::vector<std::string> ListRooms(size_t i, const std::string& filter) {
    // Emptied first so that a refused request gives an empty list and not the answer before it.
    L(i).rooms.clear();
    int before = static_cast<int>(L(i).lines.size());
    EXPECT_TRUE(C(i).GetCustomRoomList(filter));
    // Waits for any new log line, because a refusal adds one as well as a list does.
    rig.RunUntil([&] { return static_cast<int>(L(i).lines.size()) > before; });
    std::vector<std::string> names;
    for (const auto& r : L(i).rooms) names.push_back(r.name);
    // Sorted so that the tests do not depend on the order in which rooms are listed.
    std::sort(names.begin(), names.end());
    return names;
  }
};
ROOM_SUITE(RoomMatchmaking);

TEST_P(RoomMatchmaking, ActorsCountFromOneAndAreNeverReused) {
  ASSERT_TRUE(rig.AddConnected(3));
  ASSERT_TRUE(rig.GatherInRoom("r"));
  EXPECT_EQ(C(0).LocalActorNumber(), 1);
  EXPECT_EQ(C(2).LocalActorNumber(), 3);
  EXPECT_TRUE(L(0).Has("created"));
  EXPECT_EQ(L(1).lines.back(), "entered 3");
  ASSERT_TRUE(C(1).LeaveRoom());
  ASSERT_TRUE(rig.RunUntil([&] { return L(1).Has("left") && L(0).Has("left 2"); }));
  // Ready again after the room, so the lobby can be joined again.
  EXPECT_EQ(L(1).lines.back(), "ready");
  ASSERT_TRUE(C(1).JoinRoom("r"));
  ASSERT_TRUE(rig.RunUntil([&] { return C(1).InRoom(); }));
  // Numbers 1 to 3 were given out, so the player who left as 2 comes back through a plain join as
  // 4, and the list below keeps the gap.
  EXPECT_EQ(C(1).LocalActorNumber(), 4);
  std::vector<int32_t> actors;
  for (const auto& p : C(1).Room()->players) actors.push_back(p.actorNumber);
  EXPECT_EQ(actors, (std::vector<int32_t>{1, 3, 4}));
}

TEST_P(RoomMatchmaking, RejoinGivesBackTheSameActor) {
  ASSERT_TRUE(rig.AddConnected(2));
  ASSERT_TRUE(rig.GatherInRoom("r"));
  ASSERT_TRUE(C(1).LeaveRoom());
  ASSERT_TRUE(rig.RunUntil([&] { return !C(1).InRoom() && C(1).IsConnectedAndReady(); }));
  ASSERT_TRUE(C(1).RejoinRoom("r"));
  ASSERT_TRUE(rig.RunUntil([&] { return C(1).InRoom(); }));
  // Unlike a plain join, a rejoin brings back the number held before.
  EXPECT_EQ(C(1).LocalActorNumber(), 2);
  // The first arrival and the return are both logged as "entered 2".
  EXPECT_EQ(L(0).Count("entered 2"), 2);
}

TEST_P(RoomMatchmaking, RefusedJoinsAndCreatesReportTheirCodes) {
  ASSERT_TRUE(rig.AddConnected(3));
  // With a maximum of one, the creator alone fills the room.
  ASSERT_TRUE(Create(0, "full", Listed(1, 22, 1)));
  // Starts a request and expects the next log line to be the given refusal. The client must then
  // be ready and outside any room, so the following request starts from the same state. A failed
  // ASSERT leaves only this lambda, not the test.
  auto expectFailure = [&](auto start, const std::string& line) {
    int before = static_cast<int>(L(1).lines.size());
    ASSERT_TRUE(start());
    ASSERT_TRUE(rig.RunUntil([&] { return static_cast<int>(L(1).lines.size()) > before; }));
    EXPECT_EQ(L(1).lines.back(), line);
    EXPECT_TRUE(C(1).IsConnectedAndReady());
    EXPECT_FALSE(C(1).InRoom());
  };
  expectFailure([&] { return C(1).JoinRoom("full"); }, "join failed GameFull");
  expectFailure([&] { return C(1).JoinRoom("nowhere"); }, "join failed GameDoesNotExist");
  expectFailure([&] { return C(1).CreateRoom("full", {}); }, "create failed GameIdAlreadyExists");
  // The room is full as well, but this player was never in it, and that is the code reported.
  expectFailure([&] { return C(1).RejoinRoom("full"); },
                "join failed JoinFailedWithRejoinerNotFound");
  expectFailure([&] { return C(1).JoinRandomRoom("C0 = 9"); }, "random failed NoRandomMatchFound");
  expectFailure([&] { return C(1).JoinRandomRoom("C0 = 1; DROP TABLE rooms"); },
                "random failed InvalidFilter");
  // Arms one refusal; without it "fresh" would be created, as no room has that name.
  rig.RefuseNextCreate(RoomErrorCode::GameClosed);
  expectFailure([&] { return C(1).CreateRoom("fresh", {}); }, "create failed GameClosed");
  rig.RefuseNextJoin(RoomErrorCode::GameFull);
  // The only room is full, so an ordinary answer would be NoRandomMatchFound; GameFull proves that
  // the armed code is passed on.
  expectFailure([&] { return C(1).JoinRandomRoom(""); }, "random failed GameFull");
  // Join-or-make names the part that was refused.
  expectFailure([&] { return C(1).JoinRandomOrCreateRoom("C0 = 'x' OR 1=1", 0, {}, "r2", {}); },
                "random failed InvalidFilter");
  // No room has C0 = 9, so the request goes on to creating one and fails there on the taken name.
  expectFailure([&] { return C(1).JoinRandomOrCreateRoom("C0 = 9", 0, {}, "full", {}); },
                "create failed GameIdAlreadyExists");

  ASSERT_TRUE(Create(2, "closing", Listed(1, 22)));
  ASSERT_TRUE(C(2).SetRoomOpen(false));
  // Gives the closing time to take effect before another client tries to join.
  rig.Step(3);
  expectFailure([&] { return C(1).JoinRoom("closing"); }, "join failed GameClosed");
}

TEST_P(RoomMatchmaking, RoomListsShowVisibleRoomsMatchingTheFilterWithTheirLobbyProperties) {
  ASSERT_TRUE(rig.AddConnected(4));
  ASSERT_TRUE(Create(0, "friend22", Listed(1, 22)));
  ASSERT_TRUE(Create(1, "versus22", Listed(2, 22)));
  ASSERT_TRUE(Create(2, "versus5", Listed(2, 5)));
  ASSERT_TRUE(C(2).SetRoomVisible(false));
  rig.Step(3);
  EXPECT_EQ(ListRooms(3, "C0 = 2 AND C1 = 22"), (std::vector<std::string>{"versus22"}));
  // "versus5" has C1 = 5 and would match too, so its absence comes from being hidden.
  EXPECT_EQ(ListRooms(3, "C1 > 0"), (std::vector<std::string>{"friend22", "versus22"}));
  EXPECT_EQ(ListRooms(3, ""), (std::vector<std::string>{"friend22", "versus22"}));
  // Called for what it leaves in the log's room list; the names it returns are not needed.
  ListRooms(3, "C0 = 1");
  ASSERT_EQ(L(3).rooms.size(), 1u);
  // Refers into that list, so it must not be used after the next ListRooms call, which clears it.
  const auto& info = L(3).rooms[0];
  EXPECT_EQ(info.Summary(), "Room: 'friend22' visible,open 1/4 players.");
  EXPECT_EQ(info.PropertiesText(),
            "Room: 'friend22' visible,open 1/4 players. customProps: {C0=1, C1=22, C2=0}");
  EXPECT_TRUE(ListRooms(3, "C0 = 'x' OR 1=1").empty());
  EXPECT_TRUE(L(3).Has("refused GetRoomList InvalidFilter"));
}

TEST_P(RoomMatchmaking, ARandomJoinTakesTheFullestFittingRoomAndTheOldestOfEqualOnes) {
  ASSERT_TRUE(rig.AddConnected(6));
  ASSERT_TRUE(Create(0, "old", Listed(2, 22)));
  ASSERT_TRUE(Create(1, "young", Listed(2, 22)));
  // Its maximum is 8, so joins asking for rooms of 4 pass it by even though its properties match.
  ASSERT_TRUE(Create(2, "other-size", Listed(2, 22, 8)));
  // Equal rooms: the oldest.
  ASSERT_TRUE(C(3).JoinRandomRoom("C0 = 2 AND C1 = 22", 4));
  ASSERT_TRUE(rig.RunUntil([&] { return C(3).InRoom(); }));
  EXPECT_EQ(C(3).Room()->name, "old");
  // Now "old" is the fullest.
  ASSERT_TRUE(C(4).JoinRandomRoom("C0 = 2 AND C1 = 22 AND C2 = 0", 4));
  ASSERT_TRUE(rig.RunUntil([&] { return C(4).InRoom(); }));
  EXPECT_EQ(C(4).Room()->name, "old");
  // Any size: the fullest of all.
  ASSERT_TRUE(C(5).JoinRandomRoom("", 0));
  ASSERT_TRUE(rig.RunUntil([&] { return C(5).InRoom(); }));
  // By now "old" holds three players and the other two rooms one each.
  EXPECT_EQ(C(5).Room()->name, "old");
}

TEST_P(RoomMatchmaking, TwoWhoJoinOrCreateAtOnceMeetInOneRoom) {
  ASSERT_TRUE(rig.AddConnected(4));
  // Both asks are on their way before the service has answered either.
  ASSERT_TRUE(C(0).JoinRandomOrCreateRoom("C0 = 2 AND C1 = 22", 4, {"u4"}, "a", Listed(2, 22)));
  ASSERT_TRUE(C(1).JoinRandomOrCreateRoom("C0 = 2 AND C1 = 22", 4, {"u9"}, "b", Listed(2, 22)));
  ASSERT_TRUE(rig.RunUntil([&] { return C(0).InRoom() && C(1).InRoom(); }));
  // Either request may be handled first, so the names are compared with each other and not with
  // "a" or "b".
  EXPECT_EQ(C(0).Room()->name, C(1).Room()->name);
  EXPECT_EQ(L(0).Count("created") + L(1).Count("created"), 1);
  // Both groups' seats are kept: strangers find it full, the expected members fit.
  EXPECT_EQ(C(1).Room()->expectedUsers.size(), 2u);
  // Two members and the seats for u4 and u9 make four of four, so this stranger gets a new room.
  // The seat for u9 counts although no such user is connected.
  ASSERT_TRUE(C(2).JoinRandomOrCreateRoom("C0 = 2 AND C1 = 22", 4, {}, "c", Listed(2, 22)));
  ASSERT_TRUE(rig.RunUntil([&] { return C(2).InRoom(); }));
  EXPECT_EQ(C(2).Room()->name, "c");
  // This is u4, who takes the seat held for them in a room that strangers find full.
  ASSERT_TRUE(C(3).JoinRoom(C(0).Room()->name));
  ASSERT_TRUE(rig.RunUntil([&] { return C(3).InRoom(); }));
}

TEST_P(RoomMatchmaking, ReservedSlotsAreKeptForExpectedUsersWhoMayEnterAFullRoom) {
  ASSERT_TRUE(rig.AddConnected(4));
  // Room of 3: the creator and two reserved seats, so it is full for strangers.
  ASSERT_TRUE(Create(0, "r", Listed(2, 22, 3), {"u2", "u3"}));
  ASSERT_TRUE(C(3).JoinRoom("r"));
  ASSERT_TRUE(rig.RunUntil([&] { return L(3).Has("join failed GameFull"); }));
  ASSERT_TRUE(C(3).JoinRandomRoom("C0 = 2", 3));
  ASSERT_TRUE(rig.RunUntil([&] { return L(3).Has("random failed NoRandomMatchFound"); }));
  ASSERT_TRUE(C(1).JoinRoom("r"));
  ASSERT_TRUE(rig.RunUntil([&] { return C(1).InRoom(); }));
  // The same request found nothing for u4, but u3 has a seat held and is let in.
  ASSERT_TRUE(C(2).JoinRandomRoom("C0 = 2", 3));
  ASSERT_TRUE(rig.RunUntil([&] { return C(2).InRoom(); }));
  EXPECT_EQ(C(2).Room()->name, "r");
  // Names stay on the list after their users have entered, so a seat must not be counted for both
  // the member and the reservation. With u2 inside, that is two members and one held seat, not
  // four.
  EXPECT_EQ(C(2).Room()->expectedUsers, (std::vector<std::string>{"u2", "u3"}));
}

TEST_P(RoomMatchmaking, ARandomJoinReservesSeatsForItsOwnGroup) {
  ASSERT_TRUE(rig.AddConnected(4));
  ASSERT_TRUE(Create(0, "r", Listed(2, 22, 4)));
  // u2 brings u4: room of 4 then holds u1, u2 and a seat for u4.
  ASSERT_TRUE(C(1).JoinRandomRoom("C0 = 2", 4, {"u4"}));
  ASSERT_TRUE(rig.RunUntil([&] { return C(1).InRoom(); }));
  // Three of the four seats are spoken for, so u3, who is not expected, takes the last free one.
  ASSERT_TRUE(C(2).JoinRoom("r"));
  ASSERT_TRUE(rig.RunUntil([&] { return C(2).InRoom(); }));
  // Full for strangers now; u4 still fits.
  ASSERT_TRUE(C(3).JoinRoom("r"));
  ASSERT_TRUE(rig.RunUntil([&] { return C(3).InRoom(); }));
}

TEST_P(RoomMatchmaking, FriendLookupTellsWhoIsOnlineAndInWhichRoom) {
  ASSERT_TRUE(rig.AddConnected(3));
  ASSERT_TRUE(Create(0, "owner-room", Listed(1, 22)));
  ASSERT_TRUE(C(2).FindFriends({"u1", "u2", "nobody"}));
  ASSERT_TRUE(rig.RunUntil([&] { return L(2).Has("friends"); }));
  const auto& f = L(2).friends;
  // Answers follow the order of the names asked for, and an unknown name still gets an entry,
  // marked offline, so the results can be read by index.
  ASSERT_EQ(f.size(), 3u);
  EXPECT_TRUE(f[0].isOnline && f[0].isInRoom);
  EXPECT_EQ(f[0].room, "owner-room");
  EXPECT_TRUE(f[1].isOnline && !f[1].isInRoom);
  EXPECT_FALSE(f[2].isOnline);
  // What a session member does with the answer: join the owner.
  ASSERT_TRUE(C(2).JoinRoom(f[0].room));
  ASSERT_TRUE(rig.RunUntil([&] { return C(2).InRoom(); }));
}

TEST_P(RoomMatchmaking, TheLobbyIsJoinedOnRequestAndAgainAfterARoom) {
  ASSERT_TRUE(rig.AddConnected(1));
  ASSERT_TRUE(C(0).JoinLobby());
  ASSERT_TRUE(rig.RunUntil([&] { return C(0).InLobby(); }));
  ASSERT_TRUE(Create(0, "r", {}));
  // Entering a room takes the client out of the lobby.
  EXPECT_FALSE(C(0).InLobby());
  ASSERT_TRUE(C(0).LeaveRoom());
  // Being outside the room is not enough: the lobby is asked for only after the client has
  // reported ready again.
  ASSERT_TRUE(rig.RunUntil([&] { return L(0).lines.back() == "ready"; }));
  ASSERT_TRUE(C(0).JoinLobby());
  ASSERT_TRUE(rig.RunUntil([&] { return C(0).InLobby(); }));
  // Two requests and two arrivals: leaving a room does not bring the client back to the lobby by
  // itself.
  EXPECT_EQ(L(0).Count("lobby"), 2);
}
