/*
 * Checks the text channel between a game world and the host application around it, from both ends:
 * the bridge taken from a world, and the C functions that address a player by id. Texts for the
 * player wait until the world runs a frame, so the tests deliver, call Frame and then look. Texts
 * for the host leave inside Send and can be checked at once. The later tests plug in a transport
 * that plays the host, scripted or answering from settings, and its replies come back through the
 * same frame step.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/World.h"
#include "platform/bridge/DesktopHost.h"
#include "platform/bridge/FakeHost.h"
#include "platform/bridge/HostBridge.h"
#include "platform/bridge/KestronaPlayer.h"

using namespace platform;

namespace {
// Collects what a bridge hands to its listener. The listener captures this object's address, so
// once attached it must not be copied or moved, nor destroyed while the bridge can still call it.
struct Received {
  std::vector<std::string> texts;
  engine::Connection connection;
  void Attach(HostBridge& bridge) {
    connection = bridge.Listen([this](std::string_view t) { texts.emplace_back(t); });
  }
};

// A plain function because the C interface takes a function pointer; the vector travels as the
// untyped context, so the cast holds only if that same vector type was registered. The text is
// copied into a string and need not outlive the call.
void CollectText(void* context, const char* text) {
  static_cast<std::vector<std::string>*>(context)->emplace_back(text);
}
}  // namespace

TEST(HostBridge, DeliversHostTextsInTheNextInputPhaseInOrder) {
  engine::ManualClock clock;
  engine::World world(clock);
  auto& bridge = HostBridge::Of(world);
  Received got;
  got.Attach(bridge);
  bridge.Deliver("a");
  bridge.Deliver("b");
  // A listener called from inside Deliver would already have filled the list here.
  EXPECT_TRUE(got.texts.empty());
  world.Frame();
  EXPECT_EQ(got.texts, (std::vector<std::string>{"a", "b"}));
}

TEST(HostBridge, DropsPlayerTextsWithoutAHost) {
  engine::ManualClock clock;
  engine::World world(clock);
  HostBridge::Of(world).Send("nobody listens");  // must not fail
  auto host = std::make_shared<FakeHost>();
  HostBridge::Of(world).SetTransport(host);
  HostBridge::Of(world).Send("hello");
  // Only "hello" arrives: the text sent before the transport was set is not kept for later.
  EXPECT_EQ(host->OtherTexts(), std::vector<std::string>{"hello"});
}

TEST(KestronaPlayerApi, AddressesEachPlayerByIdAndTheFirstByDefault) {
  engine::ManualClock clock;
  auto first = std::make_unique<engine::World>(clock, "one");
  auto second = std::make_unique<engine::World>(clock, "two");
  auto& b1 = HostBridge::Of(*first);
  auto& b2 = HostBridge::Of(*second);
  ASSERT_NE(b1.PlayerId(), b2.PlayerId());
  Received got1, got2;
  got1.Attach(b1);
  got2.Attach(b2);

  // The status comes back before a frame has run, so the caller learns of an unknown id or a null
  // text from the call itself.
  EXPECT_EQ(kestrona_player_deliver(b2.PlayerId(), "to two"), KESTRONA_OK);
  EXPECT_EQ(kestrona_deliver("to default"), KESTRONA_OK);
  EXPECT_EQ(kestrona_player_deliver(b2.PlayerId() + 1000, "nobody"), KESTRONA_NO_PLAYER);
  EXPECT_EQ(kestrona_player_deliver(b1.PlayerId(), nullptr), KESTRONA_BAD_ARGUMENT);
  first->Frame();
  second->Frame();
  // The player created first is the default, which is why "to default" lands in got1 although both
  // worlds are alive.
  EXPECT_EQ(kestrona_default_player(), b1.PlayerId());
  EXPECT_EQ(got1.texts, std::vector<std::string>{"to default"});
  EXPECT_EQ(got2.texts, std::vector<std::string>{"to two"});

  // The host's receiver gets the player's texts; without one they are dropped.
  std::vector<std::string> toHost;
  EXPECT_EQ(kestrona_player_set_host_receiver(b2.PlayerId(), &CollectText, &toHost), KESTRONA_OK);
  b2.Send("from two");
  // The first player has no receiver of its own, so this text must vanish rather than reach the
  // second player's receiver.
  b1.Send("from one");
  EXPECT_EQ(toHost, std::vector<std::string>{"from two"});

  // Once the first player goes, the second becomes the default.
  int32_t secondId = b2.PlayerId();
  first.reset();
  EXPECT_EQ(kestrona_default_player(), secondId);
  // The worlds go while got1 and got2 still hold their connections, so a connection has to
  // tolerate outliving its bridge. The references b1 and b2 must not be used after this.
  second.reset();
  EXPECT_EQ(kestrona_default_player(), 0);
  EXPECT_EQ(kestrona_deliver("gone"), KESTRONA_NO_PLAYER);
}

TEST(KestronaPlayerApi, AReceiverSetBeforeThePlayerExistsServesTheFirstPlayer) {
  // Declared ahead of the world so that it is destroyed after it: the receiver registered below
  // holds its raw address.
  std::vector<std::string> toHost;
  // The player list is shared by the whole process, so a world left over from another test would
  // take the receiver instead of the one made here.
  ASSERT_EQ(kestrona_default_player(), 0);
  EXPECT_EQ(kestrona_set_host_receiver(&CollectText, &toHost), KESTRONA_OK);
  engine::ManualClock clock;
  engine::World world(clock);
  HostBridge::Of(world).Send("hi");
  EXPECT_EQ(toHost, std::vector<std::string>{"hi"});
}

TEST(KestronaPlayerApi, NamedMessagesReachTheNamedListeners) {
  engine::ManualClock clock;
  engine::World world(clock);
  auto& bridge = HostBridge::Of(world);
  std::vector<std::string> got;
  auto c = bridge.ListenNamed([&](std::string_view o, std::string_view m, std::string_view t) {
    got.push_back(std::string(o) + "." + std::string(m) + ":" + std::string(t));
  });
  EXPECT_EQ(kestrona_player_send_message(bridge.PlayerId(), "NativeMessageReceiver",
                                         "OnReceiveMessage", R"({"identifier":"unload"})"),
            KESTRONA_OK);
  // A null object name is refused in the call, and the single entry in got below shows that
  // nothing of it reached the listener.
  EXPECT_EQ(kestrona_send_message(nullptr, "m", "t"), KESTRONA_BAD_ARGUMENT);
  world.Frame();
  EXPECT_EQ(got, std::vector<std::string>{
                     R"(NativeMessageReceiver.OnReceiveMessage:{"identifier":"unload"})"});
}

TEST(FakeHost, AnswersScriptedRequestsAndHoldsTheRest) {
  engine::ManualClock clock;
  engine::World world(clock);
  auto host = std::make_shared<FakeHost>();
  auto& bridge = HostBridge::Of(world);
  bridge.SetTransport(host);
  Received got;
  got.Attach(bridge);
  // Only getAppID gets a scripted answer; getSession is recorded by the host but stays open until
  // Reply is called with its id.
  host->AnswerWith("getAppID", R"({"app_id":16})");
  bridge.Send(HostProtocol::Format(1, "start", "getAppID", nullptr));
  bridge.Send(HostProtocol::Format(2, "start", "getSession", nullptr));
  world.Frame();
  ASSERT_EQ(host->Names(), (std::vector<std::string>{"getAppID", "getSession"}));
  ASSERT_EQ(got.texts.size(), 1u);
  // The answer carries the id of its request, 1, which is how a caller with several open requests
  // tells replies apart.
  EXPECT_EQ(got.texts[0], HostProtocol::FormatReply(1, "getAppID", R"({"app_id":16})"));
  host->Reply(2, "{}");
  world.Frame();
  EXPECT_EQ(got.texts.size(), 2u);
}

TEST(DesktopHost, AnswersTheStartUpRequestsFromItsSettings) {
  engine::ManualClock clock;
  engine::World world(clock);
  // Here init_value is a JSON object while session is a string that itself holds JSON; both must
  // come back as text that parses to the same content.
  auto settings = DesktopHostSettings::FromJson(
      R"({"app_id":16,"init_value":{"user_id":5,"build_env":"development"},"session":"{\"chat_group_room_session\":{\"id\":9}}"})");
  ASSERT_TRUE(settings);
  auto& bridge = HostBridge::Of(world);
  bridge.SetTransport(std::make_shared<DesktopHost>(*settings));
  Received got;
  got.Attach(bridge);
  bridge.Send(HostProtocol::Format(1, "start", "getAppID", nullptr));
  bridge.Send(HostProtocol::Format(2, "start", "getInitValue", nullptr));
  bridge.Send(HostProtocol::Format(3, "start", "getSession", nullptr));
  bridge.Send(HostProtocol::Format(4, "start", "closeWebView", nullptr));
  world.Frame();
  ASSERT_EQ(got.texts.size(), 4u);
  // A reply's data is a string holding JSON, so it is unpacked twice. Comparing parsed values
  // keeps spacing and member order from mattering.
  auto data = [&](size_t i) { return HostProtocol::Parse(got.texts[i])->data.get<std::string>(); };
  EXPECT_EQ(nlohmann::json::parse(data(0)), nlohmann::json::parse(R"({"app_id":16})"));
  EXPECT_EQ(nlohmann::json::parse(data(1)),
            nlohmann::json::parse(R"({"user_id":5,"build_env":"development"})"));
  EXPECT_EQ(nlohmann::json::parse(data(2)),
            nlohmann::json::parse(R"({"chat_group_room_session":{"id":9}})"));
  // The settings hold nothing for closeWebView, yet it is answered with an empty object.
  EXPECT_EQ(data(3), "{}");
}

TEST(DesktopHost, LeavesRequestsItHasNoRecordForUnanswered) {
  engine::ManualClock clock;
  engine::World world(clock);
  auto& bridge = HostBridge::Of(world);
  bridge.SetTransport(std::make_shared<DesktopHost>(DesktopHostSettings{}));
  Received got;
  got.Attach(bridge);
  bridge.Send(HostProtocol::Format(1, "start", "getInitValue", nullptr));
  // A text without the protocol marker must be passed over quietly, neither answered nor treated
  // as a failure.
  bridge.Send("not a request");
  world.Frame();
  EXPECT_TRUE(got.texts.empty());
  // Valid JSON, but an array where the settings need an object.
  EXPECT_FALSE(DesktopHostSettings::FromJson("[1]"));
  EXPECT_FALSE(DesktopHostSettings::FromFile("/nonexistent/settings.json"));
}

TEST(DesktopHost, CanAnswerFromThePackagedDummyReplies) {
  const char* assets = std::getenv("KESTRONA_ASSETS");
  // The test needs this variable to name the assets directory; without it the test fails here
  // instead of being skipped.
  ASSERT_NE(assets, nullptr);
  auto s = DesktopHostSettings::FromAssets(assets, 16);
  EXPECT_EQ(s.app_id, 16);
  // The false turns off exceptions: bad text gives a discarded value, which the is_object checks
  // below catch.
  auto init = nlohmann::json::parse(s.init_value, nullptr, false);
  auto session = nlohmann::json::parse(s.session, nullptr, false);
  ASSERT_TRUE(init.is_object());
  ASSERT_TRUE(session.is_object());
  EXPECT_TRUE(init.contains("build_env"));
  EXPECT_TRUE(session.contains("chat_group_room_session"));
  // A missing directory shows up as an empty init value, not as an error.
  EXPECT_TRUE(DesktopHostSettings::FromAssets("/nonexistent", 4).init_value.empty());
}
