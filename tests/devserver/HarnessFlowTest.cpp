/*
 * Walks through the group, room and session requests as users make them: reset, find a room, join
 * it, create a session, watch it and leave it. State builds up within a test, so the order
 * matters: users must join the room before they are candidates, and a session must exist before
 * its members or commands can be reached. Ids are mostly taken from earlier answers, and later
 * requests, often by another user, check the effect. One test gathers forbidden or impossible
 * requests and the status each must get.
 */
#include <gtest/gtest.h>

#include "DevServerFixture.h"

namespace devserver::testing {
namespace {

using DevServerHarnessFlow = DevServerFixture;

// Only the presence of the keys is checked, so a null value passes; a missing key prints the whole
// record.
void ExpectUserRecord(const nlohmann::json& user) {
  for (const char* key : {"id", "name", "gender", "user_image", "twitter_id", "is_connected"}) {
    EXPECT_TRUE(user.contains(key)) << key << " in " << user.dump();
  }
}

// The requests of the stand-alone harness, in its order, read the way it reads them.
TEST_F(DevServerHarnessFlow, OwnerAndPlayerStartAGameTogether) {
  auto owner = ClientFor(0);
  auto guest = ClientFor(1);
  const int ownerId = players[0].id, guestId = players[1].id;

  // Comparing the pointer with &owner picks the matching id, because a user may reset only itself;
  // resetting another is answered with 403, as a later test checks.
  for (auto* c : {&owner, &guest}) {
    auto reset = c->Get("/v1/users/" + std::to_string(c == &owner ? ownerId : guestId) + "/reset");
    EXPECT_EQ(reset.status, 200u);
  }
  auto groups = owner.Get("/v2/chat_groups?type=newer&offset=0");
  ASSERT_EQ(groups.status, 200u);
  ASSERT_TRUE(groups.json["chat_groups"].is_array());
  // A const reference into the answer: groups must outlive it, and indexing a const json by a key
  // it lacks is undefined, not null. That is why the status and type are checked first.
  const auto& group = groups.json["chat_groups"][0];
  EXPECT_EQ(group["type"], "ChatGroup::Group");
  int groupId = group["id"];
  ExpectUserRecord(group["users"][0]);

  auto rooms = owner.Get("/v1/chat_groups/" + std::to_string(groupId) + "/chat_group_rooms");
  ASSERT_EQ(rooms.status, 200u);
  const auto& room = rooms.json["chat_group_rooms"][0];
  int roomId = room["id"];
  EXPECT_EQ(room["chat_group_id"], groupId);
  // The room has to start empty, because the start-up check further down takes the session at
  // index 0 to be the new one.
  EXPECT_TRUE(room["chat_group_room_sessions"].empty());

  std::string roomPath = RoomPath(groupId, roomId);
  auto joined = owner.Post(roomPath + "/chat_group_room_users", nullptr);
  ASSERT_EQ(joined.status, 200u);
  EXPECT_FALSE(joined.json.contains("errors"));
  EXPECT_EQ(joined.json["chat_group_room"]["id"], roomId);
  // The join answer carries the room with its sessions, so a client learns of a running one
  // without another request.
  EXPECT_TRUE(joined.json["chat_group_room"]["chat_group_room_sessions"].empty());
  ASSERT_EQ(guest.Post(roomPath + "/chat_group_room_users", nullptr).status, 200u);

  auto candidates = owner.Get(roomPath + "/chat_group_room_sessions/candidates");
  ASSERT_EQ(candidates.status, 200u);
  // Only users who joined the room are candidates; without the guest's post above the size would
  // be 1. The fatal check guards the two indexed reads that follow.
  ASSERT_EQ(candidates.json["users"].size(), 2u);
  EXPECT_EQ(candidates.json["users"][0]["id"], ownerId);
  EXPECT_EQ(candidates.json["users"][1]["id"], guestId);

  auto created =
      owner.Post(roomPath + "/chat_group_room_sessions",
                 {{"chat_group_room_session",
                   {{"app_type", "internal"}, {"app_id", 16}, {"user_ids", {ownerId, guestId}}}}});
  ASSERT_EQ(created.status, 200u) << created.body;
  const auto& session = created.json["chat_group_room_session"];
  int sessionId = session["id"];
  EXPECT_NE(sessionId, 0);
  EXPECT_EQ(session["app_id"], 16);
  EXPECT_EQ(session["app_type"], "internal");

  // Each player's start-up reads the room's first session and its own entry in it.
  for (auto* c : {&owner, &guest}) {
    // Both clients must get the same view, with the creator at index 0 as owner and the guest at
    // index 1 as a plain player.
    auto users = c->Get(roomPath + "/chat_group_room_users");
    ASSERT_EQ(users.status, 200u);
    const auto& first = users.json["chat_group_room"]["chat_group_room_sessions"][0];
    EXPECT_EQ(first["id"], sessionId);
    const auto& members = first["chat_group_room_session_users"];
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0]["user"]["id"], ownerId);
    EXPECT_TRUE(members[0]["is_owner"].get<bool>());
    EXPECT_EQ(members[1]["user"]["id"], guestId);
    EXPECT_FALSE(members[1]["is_owner"].get<bool>());
    EXPECT_FALSE(members[1]["is_observer"].get<bool>());
    EXPECT_TRUE(members[1]["is_player"].get<bool>());
    // These are entry ids, not user ids. A member leaves a session by deleting its entry, so two
    // members must not share one.
    EXPECT_NE(members[0]["id"], members[1]["id"]);
    ExpectUserRecord(members[1]["user"]);
  }
}

TEST_F(DevServerHarnessFlow, ALateComerJoinsTheRunningSessionAsObserver) {
  int sessionId = CreateSession(2);
  auto late = ClientFor(2);
  auto joinedRoom = late.Post(RoomPath() + "/chat_group_room_users", nullptr);
  ASSERT_EQ(joinedRoom.status, 200u);
  EXPECT_EQ(joinedRoom.json["chat_group_room"]["chat_group_room_sessions"][0]["id"], sessionId);

  // Joining the room only shows the running session; this second post makes the user a member of
  // it, and is_observer sets the role.
  auto joined =
      late.Post(SessionPath(sessionId) + "/chat_group_room_session_users",
                {{"chat_group_room_session_user",
                  {{"user_id", players[2].id}, {"is_owner", false}, {"is_observer", true}}}});
  ASSERT_EQ(joined.status, 200u) << joined.body;
  EXPECT_FALSE(joined.json.contains("errors"));
  const auto& entry = joined.json["chat_group_room_session_user"];
  EXPECT_TRUE(entry["is_observer"].get<bool>());
  EXPECT_FALSE(entry["is_owner"].get<bool>());
  // An observer is a member but not a player, the reverse of the guest's flags in the previous
  // test.
  EXPECT_FALSE(entry["is_player"].get<bool>());

  auto members = late.Get(SessionPath(sessionId) + "/chat_group_room_session_users");
  // Two players from CreateSession plus the observer, who is listed like the others.
  ASSERT_EQ(members.json["chat_group_room_session_users"].size(), 3u);
}

TEST_F(DevServerHarnessFlow, RefusesWhatAUserMayNotDo) {
  int sessionId = CreateSession(2);
  auto outsider = ClientFor(2);  // in the party group, not in the pair's group
  struct Case {
    const char* name;
    HttpResult result;
    unsigned status;
  };
  auto p = [&](int i) { return players[static_cast<std::size_t>(i)].id; };
  // The requests are sent while this list is built, so the session must exist by now, and a case
  // that wrongly succeeded would change the state the later ones meet.
  std::vector<Case> cases;
  // An existing group that excludes the user gives 403, whereas the unknown group in the next case
  // gives 404.
  cases.push_back(
      {"rooms of a group one is not in", outsider.Get("/v1/chat_groups/2/chat_group_rooms"), 403});
  cases.push_back({"unknown group", outsider.Get("/v1/chat_groups/99/chat_group_rooms"), 404});
  // Room 2 belongs to group 2, as the last case uses it. Asked for under group 1, where this user
  // is a member, it counts as not found and not as forbidden.
  cases.push_back({"room of another group",
                   outsider.Get("/v1/chat_groups/1/chat_group_rooms/2/chat_group_room_users"),
                   404});
  cases.push_back({"resetting someone else",
                   outsider.Get("/v1/users/" + std::to_string(p(0)) + "/reset"), 403});
  cases.push_back({"joining as someone else",
                   outsider.Post(SessionPath(sessionId) + "/chat_group_room_session_users",
                                 {{"chat_group_room_session_user",
                                   {{"user_id", p(0)}, {"is_observer", false}}}}),
                   403});
  // Player 1 is a member of this session, so membership alone does not allow closing it.
  cases.push_back(
      {"closing a session one does not own", ClientFor(1).Delete(SessionPath(sessionId)), 403});
  cases.push_back(
      {"commands in a session one is not in",
       outsider.Post(SessionPath(sessionId) + "/general_game/commands", Command("X", nullptr)),
       403});
  cases.push_back({"a session user of someone else",
                   outsider.Delete(SessionPath(sessionId) + "/chat_group_room_session_users/1"),
                   403});
  // The caller may create sessions in group 2, but p(2) is not in that group. The fault lies in
  // the body and not in the caller's rights, hence 422 instead of 403.
  cases.push_back({"creating with a user outside the group",
                   ClientFor(0).Post(
                       "/v1/chat_groups/2/chat_group_rooms/2/chat_group_room_sessions",
                       {{"chat_group_room_session", {{"app_id", 16}, {"user_ids", {p(0), p(2)}}}}}),
                   422});
  for (const auto& c : cases) {
    EXPECT_EQ(c.result.status, c.status) << c.name << ": " << c.result.body;
    // A refusal needs an error text in its body as well as the right status.
    EXPECT_FALSE(c.result.FirstError().empty()) << c.name;
  }
}

TEST_F(DevServerHarnessFlow, LeavingAndResettingEmptyTheRoomAndSession) {
  int sessionId = CreateSession(2);
  auto guest = ClientFor(1);
  // The guest leaves its own entry; the owner closes the session for everyone.
  auto members = guest.Get(SessionPath(sessionId) + "/chat_group_room_session_users");
  // Index 1 is the guest, since the session lists its creator first.
  int guestEntry = members.json["chat_group_room_session_users"][1]["id"];
  EXPECT_EQ(guest
                .Delete(SessionPath(sessionId) + "/chat_group_room_session_users/" +
                        std::to_string(guestEntry))
                .status,
            200u);
  // The guest is out of the session as soon as its entry is deleted, so its commands are refused
  // while the session itself goes on.
  EXPECT_EQ(
      guest.Post(SessionPath(sessionId) + "/general_game/commands", Command("X", nullptr)).status,
      403u);
  EXPECT_EQ(ClientFor(0).Delete(SessionPath(sessionId)).status, 200u);
  // Even the former owner gets 404: the session is gone, not merely closed to some users.
  EXPECT_EQ(ClientFor(0).Get(SessionPath(sessionId)).status, 404u);
  auto room = guest.Get(RoomPath() + "/chat_group_room_users");
  EXPECT_TRUE(room.json["chat_group_room"]["chat_group_room_sessions"].empty());

  // Reset takes the user out of the room; leaving the room is idempotent.
  EXPECT_EQ(guest.Get("/v1/users/" + std::to_string(players[1].id) + "/reset").status, 200u);
  // The guest has left the room but not the group, so it may still ask for the candidates, and
  // only player 0 remains.
  auto candidates = guest.Get(RoomPath() + "/chat_group_room_sessions/candidates");
  ASSERT_EQ(candidates.json["users"].size(), 1u);
  EXPECT_EQ(candidates.json["users"][0]["id"], players[0].id);
  EXPECT_EQ(ClientFor(0).Delete(RoomPath() + "/chat_group_room_users").status, 200u);
  // The repeated delete finds the user already out of the room and must still answer 200.
  EXPECT_EQ(ClientFor(0).Delete(RoomPath() + "/chat_group_room_users").status, 200u);
  EXPECT_TRUE(guest.Get(RoomPath() + "/chat_group_room_sessions/candidates").json["users"].empty());
}

TEST_F(DevServerHarnessFlow, ResetLeavesTheUsersSessionsAndClosesEmptyOnes) {
  int sessionId = CreateSession(2);
  EXPECT_EQ(ClientFor(0).Get("/v1/users/" + std::to_string(players[0].id) + "/reset").status, 200u);
  auto session = ClientFor(1).Get(SessionPath(sessionId));
  ASSERT_EQ(session.status, 200u);
  // The owner's reset removes only its own entry and the session stays open for player 1, unlike
  // the owner's delete in the previous test.
  EXPECT_EQ(session.json["chat_group_room_session"]["chat_group_room_session_users"].size(), 1u);
  EXPECT_EQ(ClientFor(1).Get("/v1/users/" + std::to_string(players[1].id) + "/reset").status, 200u);
  // The members went from two to one to none, and the last one's reset closed the session.
  EXPECT_EQ(ClientFor(1).Get(SessionPath(sessionId)).status, 404u);
}

}  // namespace
}  // namespace devserver::testing
