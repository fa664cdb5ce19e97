#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "devserver/DevServerFixture.h"

namespace devserver::testing {

// A session of one game family: players 0 to 2 (0 owns it) watched by player 3, with a push
// socket for each of them.
class GameSessionFixture : public DevServerFixture {
 protected:
  GameSessionFixture(std::string family, int appId) : family(std::move(family)), appId(appId) {}

  void SetUp() override {
    DevServerFixture::SetUp();
    sessionId = CreateSession(3, appId);
    base = SessionPath(sessionId) + "/" + family;
    ASSERT_EQ(ClientFor(3)
                  .Post(SessionPath(sessionId) + "/chat_group_room_session_users",
                        {{"chat_group_room_session_user",
                          {{"user_id", players[3].id}, {"is_observer", true}}}})
                  .status,
              200u);
    for (int i = 0; i < 4; ++i) sockets.push_back(SocketFor(i));
  }

  int Id(int index) const { return players[static_cast<std::size_t>(index)].id; }
  nlohmann::json Record() const { return server->GameRecord(sessionId, family); }

  // The next channel frame of a member's socket; its channel and its record.
  std::pair<std::string, nlohmann::json> NextPush(int member) {
    auto frame = sockets[static_cast<std::size_t>(member)]->ReadChannelFrame();
    if (!frame) return {"", nullptr};
    return {(*frame)["identifier"].value("channel", ""), (*frame)["message"][family]};
  }
  // The member's frames up to the one on `channel` (others are skipped); its whole message, or
  // null with a failure when none comes.
  nlohmann::json MessageOn(int member, const std::string& channel, int maxFrames = 40) {
    for (int i = 0; i < maxFrames; ++i) {
      auto frame = sockets[static_cast<std::size_t>(member)]->ReadChannelFrame();
      if (!frame) break;
      if ((*frame)["identifier"].value("channel", "") == channel) return (*frame)["message"];
    }
    ADD_FAILURE() << "member " << member << " got no " << channel;
    return nullptr;
  }
  // Every member, observers included, gets the push on the channel; returns the owner's record.
  nlohmann::json ExpectPushToAll(const std::string& channel) {
    nlohmann::json first;
    for (int m = 0; m < 4; ++m) {
      auto [got, record] = NextPush(m);
      EXPECT_EQ(got, channel) << "member " << m;
      if (m == 0) first = record;
    }
    return first;
  }

  // The player leaves the session through its own session-user entry.
  void Leave(int player) {
    auto members = ClientFor(player).Get(SessionPath(sessionId) + "/chat_group_room_session_users");
    int entry = 0;
    for (const auto& u : members.json["chat_group_room_session_users"])
      if (u["user"].value("id", 0) == Id(player)) entry = u["id"];
    ASSERT_EQ(ClientFor(player)
                  .Delete(SessionPath(sessionId) + "/chat_group_room_session_users/" +
                          std::to_string(entry))
                  .status,
              200u);
  }

  std::string family;
  int appId;
  int sessionId = 0;
  std::string base;
  std::vector<std::unique_ptr<DevServerTestSocket>> sockets;
};

}  // namespace devserver::testing
