/*
 * Checks the state that the service keeps for a room and the clients mirror: properties, lobby
 * keys, flags, the master and nicknames. A setter returning true means only that the request was
 * sent; the outcome comes back later as a line in a client's log, such as "props ste" or "refused
 * SetProperties NotAllowed". The tests therefore send, pump frames until the line appears, and
 * then compare the clients. Client index i is actor i + 1, with client 0 as the first master. The
 * final test sets small limits on an in-process server to measure batches exactly.
 */
#include <algorithm>

#include "RoomSuite.h"

using platform::ReceiverGroup;
using platform::RoomErrorCode;
using platform::RoomOptions;
using platform::RoomProperties;
using platform::RoomValue;

class RoomState : public RoomSuite {
 protected:
  void Gather(int players, RoomOptions options = {}) {
    ASSERT_TRUE(rig.AddConnected(players));
    ASSERT_TRUE(rig.GatherInRoom("r", std::move(options)));
  }
  bool AllHave(const std::string& line) {
    for (size_t i = 0; i < rig.Size(); ++i)
      if (!L(i).Has(line)) return false;
    return true;
  }
};
ROOM_SUITE(RoomState);

// Every kind of value comes back as it went.
static RoomProperties EveryKind() {
  // Includes values that are easily damaged on the way: the smallest int, text beyond ASCII, a
  // zero byte and an array within an array. The smallest int is written as a subtraction because
  // 2147483648 does not fit an int literal.
  return {{"null", RoomValue()},
          {"bool", RoomValue(true)},
          {"byte", RoomValue(uint8_t(200))},
          {"int", RoomValue(int32_t(-2147483647 - 1))},
          {"text", RoomValue("日本語 text")},
          {"ints", RoomValue(std::vector<int32_t>{1, -2, 3})},
          {"bytes", RoomValue(std::vector<uint8_t>{0, 255})},
          {"objects", RoomValue(RoomValue::Array{RoomValue(int32_t(5)), RoomValue("a"),
                                                 RoomValue(RoomValue::Array{RoomValue(false)})})}};
}

TEST_P(RoomState, EveryClientSeesTheWholeBatchInEachHandlerTheWriterIncluded) {
  Gather(4);
  RoomProperties batch = EveryKind();
  // A null removes its key instead of being stored, so the lookup by key in the handlers would
  // fail for it.
  batch.erase("null");
  for (size_t i = 0; i < 4; ++i) {
    // Runs while the change is being reported, which proves that the whole batch is already in the
    // room's table by then and not filled in key by key.
    L(i).onProperties = [this, i, batch](const RoomProperties& changed) {
      EXPECT_EQ(changed, batch);
      for (const auto& [key, value] : batch)
        EXPECT_EQ(C(i).Room()->customProperties.at(key), value);
    };
  }
  ASSERT_TRUE(C(2).SetRoomProperties(batch));
  ASSERT_TRUE(rig.RunUntil([&] { return AllHave("props bool,byte,bytes,int,ints,objects,text"); }));
  // Exactly one report per client: the batch is not split, and the writer does not hear of its own
  // change twice.
  for (size_t i = 0; i < 4; ++i)
    EXPECT_EQ(L(i).Count("props bool,byte,bytes,int,ints,objects,text"), 1);
}

TEST_P(RoomState, ANullRemovesAKeyAndALateJoinerGetsASnapshot) {
  ASSERT_TRUE(rig.AddConnected(2));
  RoomOptions options;
  options.customRoomProperties = {{"C0", int32_t(1)}, {"gone", RoomValue("x")}};
  ASSERT_TRUE(C(0).CreateRoom("r", options));
  ASSERT_TRUE(rig.RunUntil([&] { return C(0).InRoom(); }));
  // A removal and a new value in one batch; the report names both keys, the removed one included.
  ASSERT_TRUE(C(0).SetRoomProperties({{"gone", RoomValue()}, {"ste", int32_t(3)}}));
  ASSERT_TRUE(rig.RunUntil([&] { return L(0).Has("props gone,ste"); }));
  EXPECT_FALSE(C(0).Room()->customProperties.count("gone"));
  ASSERT_TRUE(C(1).JoinRoom("r"));
  ASSERT_TRUE(rig.RunUntil([&] { return C(1).InRoom(); }));
  // The joiner gets the table as it stands now, with no trace of the removed key, not even as a
  // null.
  EXPECT_EQ(C(1).Room()->customProperties,
            (RoomProperties{{"C0", int32_t(1)}, {"ste", int32_t(3)}}));
}

TEST_P(RoomState, MasterOnlyPropertiesLetOthersWriteOnlyTheirOwnActorKeysAndOpenPrefixes) {
  RoomOptions options;
  options.masterOnlyProperties = true;
  options.openPropertyPrefixes = {"php"};
  Gather(3, options);
  // Client 1 is actor 2, so it may write keys made of a name and the number 2. "don12" is refused
  // because its number is 12, not 2, and a bare "2" because it has no name. "php1" passes through
  // the open prefix, whatever its number.
  struct Case {
    std::string key;
    bool allowed;
  } cases[] = {{"don2", true},   {"userid_2", true}, {"php1", true}, {"don3", false},
               {"don12", false}, {"ste", false},     {"2", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // Each request adds a line to the writer's log, either a change or a refusal, so growth past
    // this count means that the answer has arrived.
    size_t before = L(1).lines.size();
    ASSERT_TRUE(C(1).SetRoomProperties({{c.key, int32_t(1)}}));
    ASSERT_TRUE(rig.RunUntil([&] { return L(1).lines.size() > before; }));
    EXPECT_EQ(L(1).lines.back(), c.allowed ? "props " + c.key : "refused SetProperties NotAllowed");
  }
  // A refused batch changes nothing anywhere and is relayed to no one.
  rig.Step(5);
  EXPECT_FALSE(C(0).Room()->customProperties.count("ste"));
  EXPECT_FALSE(L(0).Has("props ste"));
  // The master may write the very key that was refused to client 1.
  ASSERT_TRUE(C(0).SetRoomProperties({{"ste", int32_t(10)}}));
  ASSERT_TRUE(rig.RunUntil([&] { return AllHave("props ste"); }));
}

TEST_P(RoomState, ActorPrefixesNarrowWhichOfAPlayersOwnActorKeysItMayWrite) {
  RoomOptions options;
  options.masterOnlyProperties = true;
  options.openPropertyPrefixes = {"php"};
  options.actorPropertyPrefixes = {"don", "userid_"};
  Gather(3, options);
  // The actor's number alone is no longer enough: "ren2" ends in 2 but has no listed prefix.
  // "xdon2" contains "don" without beginning with it. "php3" still passes, as open prefixes ignore
  // the number.
  struct Case {
    std::string key;
    bool allowed;
  } cases[] = {{"don2", true},  {"userid_2", true}, {"php3", true},  {"ren2", false},
               {"ran2", false}, {"don3", false},    {"xdon2", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    size_t before = L(1).lines.size();
    ASSERT_TRUE(C(1).SetRoomProperties({{c.key, int32_t(1)}}));
    ASSERT_TRUE(rig.RunUntil([&] { return L(1).lines.size() > before; }));
    EXPECT_EQ(L(1).lines.back(), c.allowed ? "props " + c.key : "refused SetProperties NotAllowed");
  }
}

TEST_P(RoomState, LobbyKeysAreAppendedOneAtATimeAndOnlyTheMasterListsOthersKeys) {
  RoomOptions options;
  options.customRoomProperties = {{"C0", int32_t(1)}};
  options.customRoomPropertiesForLobby = {"C0"};
  Gather(3, options);
  // Two players append at once: neither loses the other's key.
  ASSERT_TRUE(C(1).AppendLobbyKey("userid_2"));
  ASSERT_TRUE(C(2).AppendLobbyKey("userid_3"));
  // Client 2 is actor 3, so this key belongs to another player and is refused, even though actor 2
  // lists it as well.
  ASSERT_TRUE(C(2).AppendLobbyKey("userid_2"));
  // One key from the options and two accepted appends make three.
  ASSERT_TRUE(rig.RunUntil([&] { return C(0).Room()->propertiesListedInLobby.size() == 3; }));
  ASSERT_TRUE(rig.RunUntil([&] { return L(2).Has("refused AppendLobbyKey NotAllowed"); }));
  EXPECT_EQ(C(0).Room()->propertiesListedInLobby,
            (std::vector<std::string>{"C0", "userid_2", "userid_3"}));
  // The master is not tied to actor keys: "C9" carries another number and has no property behind
  // it, yet becomes the fourth entry.
  ASSERT_TRUE(C(0).AppendLobbyKey("C9"));
  ASSERT_TRUE(rig.RunUntil([&] { return C(2).Room()->propertiesListedInLobby.size() == 4; }));
}

TEST_P(RoomState, OnlyTheMasterOpensClosesAndHidesTheRoom) {
  Gather(2);
  ASSERT_TRUE(C(1).SetRoomOpen(false));
  ASSERT_TRUE(rig.RunUntil([&] { return L(1).Has("refused SetRoomFlags NotAllowed"); }));
  // The refused request left the flag as it was for the master.
  EXPECT_TRUE(C(0).Room()->isOpen);
  ASSERT_TRUE(C(0).SetRoomOpen(false));
  ASSERT_TRUE(rig.RunUntil([&] { return !C(1).Room()->isOpen; }));
}

TEST_P(RoomState, OversizedPropertiesAreRefused) {
  Gather(2);
  // Small enough for the client to send but too large for the service, so the refusal comes back
  // as a reply. The 70000 characters further down fail in the call itself, and the connection
  // survives both.
  std::string big(20000, 'x');
  ASSERT_TRUE(C(1).SetRoomProperties({{"big", RoomValue(big)}}));
  ASSERT_TRUE(rig.RunUntil([&] { return L(1).Has("refused SetProperties TooLarge"); }));
  EXPECT_FALSE(C(0).Room()->customProperties.count("big"));
  // Over the frame limit the client does not even send it.
  EXPECT_FALSE(C(1).SetRoomProperties({{"huge", RoomValue(std::string(70000, 'y'))}}));
  EXPECT_TRUE(C(1).IsConnected());
}

TEST_P(RoomState, TheMasterIsTheCreatorThenTheLowestActorLeft) {
  Gather(4);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(C(i).MasterClient()->actorNumber, 1);
  EXPECT_TRUE(C(0).IsMasterClient());
  ASSERT_TRUE(C(0).LeaveRoom());
  // Actors 2, 3 and 4 remain, so the lowest, 2, takes over.
  ASSERT_TRUE(rig.RunUntil([&] { return L(1).Has("master 2") && L(3).Has("master 2"); }));
  EXPECT_TRUE(C(1).IsMasterClient());
  EXPECT_TRUE(C(1).LocalPlayer()->isMasterClient);
}

TEST_P(RoomState, TheMasterHandsOverAndOthersCannotNameAMaster) {
  Gather(3);
  ASSERT_TRUE(C(1).SetMasterClient(3));
  ASSERT_TRUE(rig.RunUntil([&] { return L(1).Has("refused SetMaster NotAllowed"); }));
  ASSERT_TRUE(C(0).SetMasterClient(3));
  ASSERT_TRUE(rig.RunUntil([&] { return AllHave("master 3"); }));
  EXPECT_TRUE(C(2).IsMasterClient());
}

TEST_P(RoomState, APlayerTakesOverAPausedMasterAndTheFirstClaimWins) {
  Gather(4);
  // Not while the master is active.
  ASSERT_TRUE(C(1).SetMasterClient(2));
  ASSERT_TRUE(rig.RunUntil([&] { return L(1).Has("refused SetMaster NotAllowed"); }));
  // The master tells the others it goes to the background, then pauses: the pause report
  // reaches the service before anything the others send in answer.
  ASSERT_TRUE(C(0).RaiseEvent(1, RoomValue(), ReceiverGroup::Others));
  C(0).SetApplicationPaused(true);
  int refusedBefore[4] = {
      L(0).Count("refused SetMaster NotAllowed"), L(1).Count("refused SetMaster NotAllowed"),
      L(2).Count("refused SetMaster NotAllowed"), L(3).Count("refused SetMaster NotAllowed")};
  // Both claimants wait for the event; having it means that the service already knows of the
  // pause, so their claims are not refused for an active master.
  ASSERT_TRUE(
      rig.RunUntil([&] { return L(1).Has("event 1 from 1") && L(3).Has("event 1 from 1"); }));
  ASSERT_TRUE(C(3).SetMasterClient(4));
  ASSERT_TRUE(C(1).SetMasterClient(2));
  ASSERT_TRUE(rig.RunUntil([&] { return AllHave("master 4") || AllHave("master 2"); }));
  // Time for the loser's refusal to arrive and for any second change of master to show.
  rig.Step(5);
  // One winner, the same on every client; the loser was told.
  int32_t master = C(0).MasterClient()->actorNumber;
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(C(i).MasterClient()->actorNumber, master);
  EXPECT_EQ(L(0).Count("master " + std::to_string(master)), 1);
  // The claimants are actors 4 and 2, at indexes 3 and 1: if 4 won, the loser is index 1,
  // otherwise index 3.
  size_t loser = master == 4 ? 1 : 3;
  EXPECT_EQ(L(loser).Count("refused SetMaster NotAllowed"), refusedBefore[loser] + 1);
}

TEST_P(RoomState, PlayersCarryTheirUserIdsAndNicknamesWhichTheyMayChange) {
  Gather(2);
  const auto* first = C(1).Room()->Player(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->userId, "u1");
  EXPECT_EQ(first->nickName, "u1");
  ASSERT_TRUE(C(0).SetNickName("Aoi"));
  ASSERT_TRUE(rig.RunUntil([&] { return C(1).Room()->Player(1)->nickName == "Aoi"; }));
  EXPECT_EQ(C(0).LocalPlayer()->nickName, "Aoi");
  // Too long a name is refused as a whole, not cut short: the others still see "Aoi".
  ASSERT_TRUE(C(0).SetNickName(std::string(100, 'n')));
  ASSERT_TRUE(rig.RunUntil([&] { return L(0).Has("refused SetNickName TooLarge"); }));
  EXPECT_EQ(C(1).Room()->Player(1)->nickName, "Aoi");
}

// The limits hold for the table a batch leaves behind: a replaced or removed key frees what it
// took, a new one adds to it.
TEST(RoomStateLimits, ABatchIsMeasuredByTheTableItLeaves) {
  roomserver::RoomServerSettings settings;
  settings.maxRoomPropertiesBytes = 100;  // each key below takes 1 + 2 + 40 = 43 bytes
  settings.maxRoomPropertyCount = 3;
  roomtest::RoomRig rig(roomtest::Backend::InProcess, settings);
  ASSERT_TRUE(rig.AddConnected(2));
  ASSERT_TRUE(rig.GatherInRoom("r"));
  auto text = [](char c) { return RoomValue(std::string(40, c)); };
  struct Case {
    RoomProperties batch;
    bool taken;
    std::string keys;  // the room's keys afterwards
  };
  // Each case starts from the table the one before it left. Two text keys take 86 bytes, so a
  // third would make 129 and is refused. Replacing "a" stays at 86, though counting old and new
  // together would also give 129. Swapping "a" for "c" stays at 86 too.
  const Case cases[] = {
      {{{"a", text('a')}, {"b", text('b')}}, true, "ab"},
      {{{"c", text('c')}}, false, "ab"},                          // 129 bytes
      {{{"a", text('A')}}, true, "ab"},                           // replaced, not added
      {{{"a", RoomValue()}, {"c", text('c')}}, true, "bc"},       // one out, one in
      {{{"d", RoomValue(1)}, {"e", RoomValue(2)}}, false, "bc"},  // four keys
      {{{"c", RoomValue()}, {"d", RoomValue(1)}}, true, "bd"},
  };
  // Counted on client 0 while client 1 writes, so a change counts only once it has been relayed.
  auto changes = [&] {
    return std::count_if(rig[0].log->lines.begin(), rig[0].log->lines.end(),
                         [](const std::string& line) { return line.starts_with("props "); });
  };
  // Runs over all cases, because the log keeps the earlier refusals as well.
  int refusals = 0;
  for (const auto& c : cases) {
    auto before = changes();
    ASSERT_TRUE(rig[1].client->SetRoomProperties(c.batch));
    if (!c.taken) ++refusals;
    ASSERT_TRUE(rig.RunUntil([&] {
      return c.taken ? changes() == before + 1
                     : rig[1].log->Count("refused SetProperties TooLarge") == refusals;
    }));
    // Joins the keys in the table's order, so a room holding "b" and "d" gives "bd".
    std::string keys;
    for (const auto& [key, value] : rig[0].client->Room()->customProperties) keys += key;
    EXPECT_EQ(keys, c.keys) << c.batch.begin()->first;
  }
  // Four of the six batches were taken; the two refused ones caused no report on the other client.
  EXPECT_EQ(changes(), 4);
  // Untouched since the first batch: neither later changes nor refusals disturbed its value.
  EXPECT_EQ(rig[0].client->Room()->customProperties.at("b"), text('b'));
}
