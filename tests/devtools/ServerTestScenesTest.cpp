// The test scenes that talk to the game server, opened in a seat of a session against the
// local game server on loopback, as the harness's hand-over opens them.
#include <gtest/gtest.h>

#include "devtools/tools/testscenes/SPDStateTest.h"
#include "devtools/tools/testscenes/TestSceneSettings.h"
#include "devtools/tools/testscenes/TestScenes.h"
#include "devtools/tools/testscenes/WebSocketTest.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "server/NetworkManager.h"
#include "support/SessionWorlds.h"

namespace {

using common::Constants;
using testsupport::Seat;

struct OneSeat : testsupport::SessionWorlds {
  OneSeat(Constants::ApplicationID app, std::string_view scene)
      : SessionWorlds({"devtools", 3000, app, std::string(scene)}) {
    devtools::RegisterTestScenes();
    owner.name = "owner";
    other.name = "other";
    owner.owner = true;
    UseSeats({&owner, &other});
  }
  template <class T>
  T* Find() {
    engine::World::Scope scope(*owner.world);
    return owner.world->template FindObjectOfType<T>();
  }
  // Signs the seats in, opens the scene on the owner's seat and finds its component T.
  template <class T>
  T* Open() {
    if (!SetUp()) return nullptr;
    LoadGame(owner);
    if (!RunUntil([&] { return Find<T>() != nullptr; })) return nullptr;
    return Find<T>();
  }
  Seat owner, other;
};

TEST(WebSocketTestScene, OpensTheLocalServersPushSocketSignedInAndLogsItsFrames) {
  OneSeat w(Constants::ApplicationID::BuzzerQuiz, devtools::kWebSocketTestSceneName);
  auto* test = w.Open<devtools::WebSocketTest>();
  ASSERT_NE(test, nullptr);
  // No address in the settings: the game server's own socket.
  EXPECT_EQ(devtools::TestSceneSettings::Load().webSocketTestAddress, "");
  w.In(w.owner, [&] { EXPECT_EQ(test->_address, NetworkManager::Instance()->WS_ENDPOINT()); });
  const int before = w.OpenSockets(w.owner.creds.id);
  w.In(w.owner, [&] { test->OnClickConnect(); });
  ASSERT_TRUE(w.RunUntil([&] { return test->Socket() && test->Socket()->IsOpen(); }));
  EXPECT_EQ(w.OpenSockets(w.owner.creds.id), before + 1);
  w.In(w.owner, [&] { test->OnClickClose(); });
  EXPECT_TRUE(w.RunUntil([&] { return !test->Socket()->IsOpen(); }));
  w.Screenshot(w.owner, "test_websocket");
}

TEST(WebSocketTestScene, SendsNoTokenToAnAddressOfItsOwn) {
  OneSeat w(Constants::ApplicationID::BuzzerQuiz, devtools::kWebSocketTestSceneName);
  auto* test = w.Open<devtools::WebSocketTest>();
  ASSERT_NE(test, nullptr);
  // The same server under another spelling is an address of the setting's kind: unsigned, so
  // the server refuses the upgrade and the test logs the failure.
  std::string address;
  w.In(w.owner, [&] { address = NetworkManager::Instance()->WS_ENDPOINT() + "?"; });
  test->_address = address;
  w.In(w.owner, [&] { test->OnClickConnect(); });
  EXPECT_TRUE(w.RunUntil([&] {
    return test->Socket() && !test->Socket()->IsOpen() &&
           test->Socket()->State() == platform::WebSocketState::Closed;
  }));
}

TEST(SPDStateTestScene, SendsTheCardGamesRequestsAndShowsTheirReplies) {
  OneSeat w(Constants::ApplicationID::Speed, devtools::kSPDStateTestSceneName);
  auto* test = w.Open<devtools::SPDStateTest>();
  ASSERT_NE(test, nullptr);
  w.ClearRecordedRequests();
  w.In(w.owner, [&] { test->OnClickCreate(); });
  ASSERT_TRUE(
      w.RunUntil([&] { return test->_replyText->text().rfind("SpeedCreate status:", 0) == 0; }));
  EXPECT_EQ(w.RequestsOf(w.owner, "POST", "/speed").size(), 1u);
  w.In(w.owner, [&] { test->OnClickReady(); });
  ASSERT_TRUE(w.RunUntil([&] { return !w.RequestsOf(w.owner, "PATCH", "/ready").empty(); }));
  w.In(w.owner, [&] { test->OnClickTest(); });
  ASSERT_TRUE(w.RunUntil([&] { return !w.RequestsOf(w.owner, "PATCH", "/test/ready").empty(); }));
  w.RunUntil([] { return false; }, 10);
  w.Screenshot(w.owner, "test_spd_state");
}

}  // namespace
