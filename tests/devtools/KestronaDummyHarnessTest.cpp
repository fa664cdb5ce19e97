// The stand-alone harness against the local game server on loopback: it plays the host's part
// (reset, chat groups, room, session) as the chosen dummy player and hands over to start-up,
// which goes on to the game's scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "HarnessPlayer.h"
#include "devtools/tools/KestronaDummyRoomItem.h"
#include "devtools/tools/KestronaDummyStateMain.h"
#include "engine/GameObject.h"
#include "engine/render/HeadlessRenderer.h"
#include "frame/data/ApplicationDataManager.h"
#include "frame/scenes/MySceneManager.h"
#include "server/NetworkManager.h"
#include "server/UserDataManager.h"
#include "support/DevServerTestClient.h"
#include "ui/dialog/DialogDummyWarning.h"
#include "ui/dialog/DialogManager.h"

using common::ApplicationDataManager;
using common::UserDataManager;
using common::ui::dialog::DialogManager;

namespace {

// The first room of the first chat group, where the harness is expected to end up.
constexpr const char* kRoom = "/v1/chat_groups/1/chat_group_rooms/1";

// Each test gets its own server, so recorded requests and rooms do not carry over. The player is a
// local of the test body and is therefore gone before the server stops.
class KestronaDummyHarness : public ::testing::Test {
 protected:
  // A failed assertion here keeps the test body from running against a server that is not there.
  void SetUp() override { ASSERT_TRUE(s.Start()) << s.server->LastError(); }

  // Talks to the server as one of the dummy players, beside the harness. Tests set the room up as
  // a different player from the one whose requests they compare, so these calls do not get into
  // that list.
  devserver::testing::DevServerTestClient Client(int index) {
    return devserver::testing::DevServerTestClient(s.server->Port(),
                                                   s.players[static_cast<size_t>(index)]);
  }
  void JoinRoom(int index) {
    auto joined = Client(index).Post(std::string(kRoom) + "/chat_group_room_users", nullptr);
    ASSERT_EQ(joined.status, 200u) << joined.body;
  }
  // A buzzer quiz session of player 0 alone in the room; its id.
  int CreateSessionOfTheFirstPlayer() {
    // The player joins before the session is made, as the session names that player as its user.
    JoinRoom(0);
    auto created = Client(0).Post(
        std::string(kRoom) + "/chat_group_room_sessions",
        {{"chat_group_room_session",
          {{"app_type", "internal"}, {"app_id", 16}, {"user_ids", {s.players[0].id}}}}});
    EXPECT_EQ(created.status, 200u) << created.body;
    // Gives 0 if the answer holds no id, which is why callers check for a value other than 0.
    return created.json["chat_group_room_session"].value("id", 0);
  }
  // The requests a player sent before start-up asked for the socket's endpoint.
  std::vector<std::string> HarnessRequests(int index) const {
    auto all = s.RequestsOf(s.players[static_cast<size_t>(index)]);
    // If the endpoint was not asked for, find returns end and the whole list is kept.
    auto end = std::find(all.begin(), all.end(), "GET /websocket_endpoint");
    return {all.begin(), end};
  }
  // Static and without parameters, so it can be handed to RunUntil as it is. The manager may not
  // exist yet while the player boots.
  static bool OnGameScene() {
    auto* scenes = MySceneManager::Instance();
    return scenes && scenes->CurrentSceneType() == SceneType::BuzzerQuiz;
  }
  // Until the harness has joined the room and shows its start buttons.
  static bool RoomJoined(HarnessPlayer& p) {
    // The harness is null until its scene has loaded, and a GroupID of -1 means no group has been
    // joined. Waiting for all of these together keeps a press from coming too early.
    auto* h = p.Harness();
    return h && h->GroupID() != -1 && !h->IsBusy() && h->_buttonRootObject->ActiveSelf();
  }

  HarnessServer s;
};

TEST_F(KestronaDummyHarness, TheOwnerOpensASessionForEveryoneInTheRoomAndHandsOver) {
  // Player 1 is put in the room first, so the owner finds the second member a session needs.
  JoinRoom(1);
  HarnessPlayer p(s, 0);
  ASSERT_TRUE(p.RunUntil([&] { return RoomJoined(p); }));
  {
    // The scope makes this player's world the current one for the calls in the block, and ends
    // before the player is run again.
    engine::World::Scope scope(p.world);
    auto* h = p.Harness();
    EXPECT_EQ(h->RoomList().size(), 1u) << "the other groups are gone once one is joined";
    EXPECT_EQ(h->PlayerData().id, s.players[0].id);
    EXPECT_EQ(h->PlayerData().token, s.players[0].token) << "from the server's settings file";
    h->OnClickOwner();
    h->OnClickOwner();  // ignored while the first start runs
  }
  ASSERT_TRUE(p.RunUntil([&] { return p.ActiveSceneName() == "BuzzerQuizScene"; }));

  const std::string room = kRoom;
  // The comparison is exact, so it also shows that the second press sent nothing: there is a
  // single POST that creates a session.
  EXPECT_EQ(HarnessRequests(0), (std::vector<std::string>{
                                    "GET /v1/users/" + std::to_string(s.players[0].id) + "/reset",
                                    "GET /v2/chat_groups", "GET /v1/chat_groups/1/chat_group_rooms",
                                    "POST " + room + "/chat_group_room_users",
                                    "GET " + room + "/chat_group_room_sessions/candidates",
                                    "POST " + room + "/chat_group_room_sessions"}));
  auto users = Client(0).Get(room + "/chat_group_room_users");
  const auto& session = users.json["chat_group_room"]["chat_group_room_sessions"][0];
  // The server's own view of the session: the owner and player 1 are both in it.
  EXPECT_EQ(session["chat_group_room_session_users"].size(), 2u);

  engine::World::Scope scope(p.world);
  EXPECT_TRUE(UserDataManager::IsOwner());
  EXPECT_EQ(UserDataManager::UserID(), s.players[0].id);
  EXPECT_EQ(UserDataManager::OwnerUserID(), s.players[0].id);
  // The fallback of -1 makes a missing id fail the comparison instead of throwing.
  EXPECT_EQ(NetworkManager::Instance()->ChatGroupRoomSessionID(), session.value("id", -1));
  EXPECT_EQ(ApplicationDataManager::Instance()->ApplicationID(),
            common::Constants::ApplicationID::BuzzerQuiz);
  EXPECT_TRUE(p.Logged("OnClickOwner"));
  EXPECT_TRUE(p.Logged("KestronaDummy: Entry.StartUp user " + std::to_string(s.players[0].id) +
                       " as owner, group 1, room 1"));
  EXPECT_TRUE(OnGameScene());
}

TEST_F(KestronaDummyHarness, ARoomWithARunningSessionIsJoinedAndStartsAsAnotherPlayer) {
  int sessionId = CreateSessionOfTheFirstPlayer();
  ASSERT_NE(sessionId, 0);

  HarnessPlayer p(s, 1);
  // No button is pressed in this test; finding the running session has to be enough to reach the
  // game.
  ASSERT_TRUE(p.RunUntil(OnGameScene));
  auto requests = HarnessRequests(1);
  const std::string room = kRoom;
  // Requests 3 to 5 are read by index below, so the test stops here if there are fewer than six.
  ASSERT_GE(requests.size(), 6u);
  EXPECT_EQ(requests[3], "POST " + room + "/chat_group_room_users");
  EXPECT_EQ(requests[4], "POST " + room + "/chat_group_room_sessions/" + std::to_string(sessionId) +
                             "/chat_group_room_session_users");
  EXPECT_EQ(requests[5], "GET " + room + "/chat_group_room_sessions/candidates");

  engine::World::Scope scope(p.world);
  EXPECT_FALSE(UserDataManager::IsOwner());
  EXPECT_EQ(UserDataManager::OwnerUserID(), s.players[0].id);
  EXPECT_EQ(NetworkManager::Instance()->ChatGroupRoomSessionID(), sessionId);
  // The buzzer quiz lets latecomers watch, so the harness joins as an observer.
  EXPECT_TRUE(ApplicationDataManager::Instance()->IsObserver());
  EXPECT_FALSE(p.Logged("OnClickOther")) << "the running session starts without a button";
}

TEST_F(KestronaDummyHarness, AFailedSessionJoinLeavesAPlayerWhoThenStartsAndSendsReady) {
  ASSERT_NE(CreateSessionOfTheFirstPlayer(), 0);
  // Set before the player boots, so that the harness's own attempt to join the session is the one
  // request that fails. The count of 1 lets later requests through.
  s.server->Faults().FailNext("*/chat_group_room_session_users", 1, 422);

  HarnessPlayer p(s, 1);
  ASSERT_TRUE(p.RunUntil([&] {
    auto* h = p.Harness();
    // Waits for an id as well as for the warning, so that Close below acts on a dialog the manager
    // already holds.
    return h && h->Warning() && h->Warning()->_id != 0;
  }));
  {
    engine::World::Scope scope(p.world);
    EXPECT_FALSE(ApplicationDataManager::Instance()->IsObserver()) << "the join failed";
    p.Harness()->Warning()->Close();
  }
  // Once the warning is closed the harness is usable again, still in the room, and shows its
  // buttons.
  ASSERT_TRUE(p.RunUntil([&] { return RoomJoined(p); }));
  {
    engine::World::Scope scope(p.world);
    p.Harness()->OnClickOther();
  }
  ASSERT_TRUE(p.RunUntil(OnGameScene));
  {
    engine::World::Scope scope(p.world);
    EXPECT_FALSE(ApplicationDataManager::Instance()->IsObserver());
  }
  // A player, not an observer: its title screen tells the server it is ready.
  auto sentReady = [&] {
    // Read again on each check, because the server goes on recording while the player runs.
    auto all = s.RequestsOf(s.players[1]);
    return std::any_of(all.begin(), all.end(), [](const std::string& r) {
      // Only the method and the end of the path are compared, so the ids in between do not matter.
      return r.starts_with("PATCH ") && r.ends_with("/buzzer_quiz/ready");
    });
  };
  EXPECT_TRUE(p.RunUntil(sentReady, 600));
}

TEST_F(KestronaDummyHarness, TooFewPlayersInTheRoomShowTheWarningAndCreateNothing) {
  // Nobody else joins the room, so player 0 is alone in it when the owner's button is pressed.
  HarnessPlayer p(s, 0);
  ASSERT_TRUE(p.RunUntil([&] { return RoomJoined(p); }));
  {
    engine::World::Scope scope(p.world);
    p.Harness()->OnClickOwner();
  }
  // Shown once it has faded in and the kit's manager has put it on its stack.
  ASSERT_TRUE(p.RunUntil([&] {
    auto* warning = p.Harness()->Warning();
    return warning && warning->_id != 0;
  }));
  {
    engine::World::Scope scope(p.world);
    auto* h = p.Harness();
    auto* dialogs = DialogManager::Instance();
    ASSERT_NE(dialogs, nullptr);
    EXPECT_EQ(dialogs->ForegroundDaialog(), h->Warning());
    EXPECT_TRUE(h->Warning()->gameObject()->IsChildOf(dialogs->_dialogRoot.Get()));
    EXPECT_EQ(h->Warning()->_text->text(), KestronaDummyStateMain::kTooFewMembersMessage);
    // The harness stays busy while the warning is open, which keeps its buttons from starting
    // anything else.
    EXPECT_TRUE(h->IsBusy());
  }

  p.Step(30);  // the button's tint settles once the dialog takes touches
  engine::render::HeadlessRenderer renderer(540, 960);
  ASSERT_TRUE(renderer.Ok());
  auto picture = renderer.Render(p.world);
  ASSERT_NE(picture, nullptr);
  if (const char* out = std::getenv("KESTRONA_TEST_OUTPUT"))
    renderer.SaveScreenshot(std::string(out) + "/harness_too_few_players.png");
  // The white window, left of its text, over the darkened harness screen (below the room list).
  EXPECT_GT(picture->GetPixel(65, 530).r, 0.9f);
  EXPECT_LT(picture->GetPixel(270, 812).r, 0.1f);

  {
    engine::World::Scope scope(p.world);
    auto* h = p.Harness();
    h->Warning()->Close();
    // The warning is given up at once on Close, while the busy state lasts until the fade is over,
    // so the two are checked separately.
    EXPECT_EQ(h->Warning(), nullptr) << "a closing warning is not offered again";
    EXPECT_TRUE(h->IsBusy()) << "busy until the warning has faded out";
  }
  ASSERT_TRUE(p.RunUntil([&] { return !p.Harness()->IsBusy(); }));
  // Two more frames for the closed dialog to leave the stack and the dialog root, both of which
  // must be empty below.
  p.Step(2);
  engine::World::Scope scope(p.world);
  EXPECT_TRUE(DialogManager::Instance()->DialogStack().empty());
  EXPECT_TRUE(DialogManager::Instance()->_dialogRoot->Children().empty());
  auto requests = HarnessRequests(0);
  // Whole strings are compared, so the GET for the candidates, whose path begins the same way, is
  // not counted.
  EXPECT_EQ(std::count(requests.begin(), requests.end(),
                       "POST " + std::string(kRoom) + "/chat_group_room_sessions"),
            0);
}

TEST_F(KestronaDummyHarness, WithoutTheDialogManagerAWarningIsLoggedAndTheHarnessFreed) {
  HarnessPlayer p(s, 0);
  ASSERT_TRUE(p.RunUntil([&] { return RoomJoined(p); }));
  {
    engine::World::Scope scope(p.world);
    // Takes away the manager that would show the warning. The steps after it let the removal
    // finish, and the null check confirms it before the button is pressed.
    engine::Destroy(DialogManager::Instance()->gameObject());
  }
  p.Step(2);
  {
    engine::World::Scope scope(p.world);
    ASSERT_EQ(DialogManager::Instance(), nullptr);
    // Player 0 is alone in the room again, so this press leads to the warning for too few members.
    p.Harness()->OnClickOwner();
  }
  ASSERT_TRUE(
      p.RunUntil([&] { return p.Logged("KestronaDummy: no warning dialog can be shown"); }));
  engine::World::Scope scope(p.world);
  // The text the dialog would have shown goes to the log instead, so the reason is not lost.
  EXPECT_TRUE(
      p.Logged(std::string("KestronaDummy: ") + KestronaDummyStateMain::kTooFewMembersMessage));
  EXPECT_FALSE(p.Harness()->IsBusy()) << "nobody could close a warning that is not shown";
  EXPECT_EQ(p.Harness()->Warning(), nullptr);
}

TEST_F(KestronaDummyHarness, WithNoDummyPlayerSelectedItLogsAndAsksTheServerNothing) {
  // The index in `env` is laid over the 0 passed before it, and no dummy player has the index 99.
  HarnessPlayer p(s, 0, {{"dummyPlayerIndex", 99}});
  ASSERT_TRUE(p.RunUntil([&] { return p.Harness() != nullptr; }));
  // Gives the harness 120 frames in which it could have sent something by itself.
  p.Step(120);
  {
    engine::World::Scope scope(p.world);
    auto* h = p.Harness();
    ASSERT_NE(h, nullptr);
    // The entry points are called directly to show that each one does nothing without a player and
    // does not leave the harness busy.
    h->OnClickOwner();
    h->OnClickOther();
    h->leaveRoom();
    EXPECT_FALSE(h->IsBusy());
  }
  p.Step(30);
  EXPECT_TRUE(p.Logged("KestronaDummy: no dummy player is selected"));
  // The press itself is still logged, so it reached the harness and was turned down there.
  EXPECT_TRUE(p.Logged("OnClickOwner"));
  // Looks at the requests of all players, not of one, so a request sent without a valid player
  // would show too.
  EXPECT_TRUE(s.server->RecordedRequests().empty());
  EXPECT_EQ(p.ActiveSceneName(), "KestronaDummyScene");
}

}  // namespace
