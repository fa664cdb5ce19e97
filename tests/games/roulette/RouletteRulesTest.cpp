/*
 * Runs the roulette command rules through a development server, with one session of three members
 * and a push socket for each. Commands are posted over HTTP, and the tests read both the reply
 * status and the frames that the other members receive. A refused command must leave the server's
 * command list empty.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "devserver/DevServerFixture.h"
#include "devtools/server/roulette/RouletteCommandPolicy.h"

namespace devserver::roulette {
namespace {

// A roulette session of an owner and two guests, each with a push socket.
class RouletteSession : public devserver::testing::DevServerFixture {
 protected:
  // The base set-up runs first because the session is created on its server. Member 0 is the
  // owner, and sockets are pushed in member order so that the index is the member.
  void SetUp() override {
    DevServerFixture::SetUp();
    sessionId = CreateSession(3, RouletteCommandPolicy::AppId);
    commands = SessionPath(sessionId) + "/general_game/commands";
    for (int i = 0; i < 3; ++i) sockets.push_back(SocketFor(i));
  }
  unsigned Post(int member, const std::string& channel, const nlohmann::json* message) {
    return ClientFor(member).Post(commands, Command(channel, message)).status;
  }
  // Takes the next channel frame off the member's socket, so calls must follow the order of
  // delivery. An empty string means that no frame came.
  std::string NextChannel(int member) {
    auto frame = sockets[static_cast<size_t>(member)]->ReadChannelFrame();
    return frame ? (*frame)["identifier"].value("channel", "") : "";
  }

  int sessionId = 0;
  std::string commands;
  std::vector<std::unique_ptr<devserver::testing::DevServerTestSocket>> sockets;
};

TEST_F(RouletteSession, AGuestsWheelCommandIsRefusedAndReachesNobody) {
  nlohmann::json add = {{"id", 2}};
  EXPECT_EQ(Post(1, "AddItem", &add), 403u);
  EXPECT_TRUE(server->Commands(sessionId).empty());
  EXPECT_EQ(Post(1, "RequestGameData", nullptr), 200u);
  EXPECT_EQ(NextChannel(0), "RequestGameData") << "the refused command came before";
  EXPECT_EQ(Post(0, "AddItem", &add), 200u);
  // Guest 1 sent the request itself and does not get it back: its first frame is the owner's
  // AddItem, while guest 2 sees both commands in order.
  EXPECT_EQ(NextChannel(1), "AddItem");
  EXPECT_EQ(NextChannel(2), "RequestGameData");
  EXPECT_EQ(NextChannel(2), "AddItem");
}

TEST_F(RouletteSession, TheOwnersMalformedMessagesAreRefused) {
  // Only the ratio is out of range, so the error text can be checked exactly.
  nlohmann::json item = {{"id", 1}, {"ratio", 11}, {"text", "Ramen"}, {"colorID", 1}};
  auto reply = ClientFor(0).Post(commands, Command("EditItem", &item));
  EXPECT_EQ(reply.status, 422u);
  EXPECT_EQ(reply.FirstError(), "an item's ratio must be 1 to 10");
  EXPECT_TRUE(server->Commands(sessionId).empty());
}

}  // namespace
}  // namespace devserver::roulette
