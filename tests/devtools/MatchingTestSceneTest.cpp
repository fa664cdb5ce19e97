// The realtime matching test: its layout table on its own, then the scene in seats of host
// sessions against the local game server and the room service.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "devtools/tools/matching/MATMainScene.h"
#include "devtools/tools/matching/MATPhotonBrowsingView.h"
#include "devtools/tools/matching/MATPhotonDummyUI.h"
#include "devtools/tools/matching/MATStates.h"
#include "devtools/tools/matching/RoomInfoCell.h"
#include "devtools/tools/matching/SelectModeDummyView.h"
#include "devtools/tools/testscenes/TestScenes.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "frame/data/ApplicationDataManager.h"
#include "platform/realtime/RoomClient.h"
#include "rooms/PhotonManager.h"
#include "server/UserDataManager.h"
#include "support/HostedWorld.h"
#include "support/SeatRoomService.h"
#include "support/SessionWorlds.h"

namespace {

using common::Constants;
using matching_test::MATPhotonDummyUI;
using matching_test::SelectModeDummyView;
using testsupport::Seat;
using ApplicationID = Constants::ApplicationID;
using MatchingMode = Constants::MatchingMode;

// The selection view alone, for a mini-game and a number of members (one of them observing).
struct ViewWorld : HostedWorld {
  SelectModeDummyView* view = nullptr;
  common::UserDataManager* users = nullptr;
  engine::GameObject* versus = nullptr;
  engine::GameObject* friendButton = nullptr;
  engine::ui::Text* description = nullptr;

  // The parameter hides the inherited member of the same name, hence this->app. The startup
  // record's name, "Game", is what the view later puts at the head of its description.
  ViewWorld(ApplicationID app, int members) {
    this->app->SetApplicationID(app);
    common::ApplicationDataManager::ApplicationStartUpData record;
    record.name = "Game";
    this->app->SetStartUpData(record);
    users = managers->AddComponent<common::UserDataManager>();
    // Runs once more than the member count. For 2 members it adds users 1, 2 and 3, and user 3 is
    // the observer, so a view that counted every user would pick the wrong mode in each supported
    // case.
    for (int i = 0; i < members + 1; ++i) {
      common::UserDataManager::SessionUser user;
      user.user.id = i + 1;
      user.user.name = "user" + std::to_string(i + 1);
      user.is_observer = i == members;  // an observer never counts
      users->AddUsersData(user);
    }
    auto* root = engine::GameObject::Create("View");
    view = root->AddComponent<SelectModeDummyView>();
    versus = engine::GameObject::Create("Versus", root);
    friendButton = engine::GameObject::Create("Friend", root);
    description = engine::GameObject::Create("Description", root)->AddComponent<engine::ui::Text>();
    // The view is built bare, so its references are wired by hand. Only these three are set; a
    // test that wants another label, such as the team count, has to attach it itself.
    view->_versusModeButtonObj = versus;
    view->_friendModeButtonObj = friendButton;
    view->_descriptionText = description;
  }
};

// With T teams of P players, T x P members fill the whole match and get the friend mode, while P
// members make up one team and get versus. For LoomLet, 2 teams of 2, that is 4 for friend and 2
// for versus. Any other count hides both buttons, as 3 does for WhiteBoard's 2 teams of 1, and a
// mini-game without a layout hides them whatever the count.
TEST(SelectModeDummyView, OffersTheModeThatTheNumberOfMembersAllows) {
  struct Case {
    ApplicationID app;
    int members;
    bool versus, friendMode;
    std::string description;
  };
  const std::string unsupported = SelectModeDummyView::kUnsupportedText;
  const std::string invalid = SelectModeDummyView::kInvalidCountText;
  const Case cases[] = {
      {ApplicationID::Roulette, 2, false, false, unsupported},
      {ApplicationID::LoomLet, 4, false, true,
       std::string("Game チーム数2 チーム内人数2\n") + SelectModeDummyView::kFriendText},
      {ApplicationID::LoomLet, 2, true, false,
       std::string("Game チーム数2 チーム内人数2\n") + SelectModeDummyView::kVersusText},
      {ApplicationID::WhiteBoard, 1, true, false,
       std::string("Game チーム数2 チーム内人数1\n") + SelectModeDummyView::kVersusText},
      {ApplicationID::WhiteBoard, 2, false, true,
       std::string("Game チーム数2 チーム内人数1\n") + SelectModeDummyView::kFriendText},
      {ApplicationID::WhiteBoard, 3, false, false, "Game チーム数2 チーム内人数1\n" + invalid},
      {ApplicationID::DrawingQuiz, 12, false, true,
       std::string("Game チーム数4 チーム内人数3\n") + SelectModeDummyView::kFriendText},
  };
  // Each case gets a world of its own, so users and startup data from one row cannot leak into the
  // next.
  for (const Case& c : cases) {
    ViewWorld w(c.app, c.members);
    // Empty callbacks are enough here, since no button is clicked.
    w.view->Init({}, {});
    EXPECT_EQ(w.versus->ActiveSelf(), c.versus) << static_cast<int>(c.app) << "/" << c.members;
    EXPECT_EQ(w.friendButton->ActiveSelf(), c.friendMode)
        << static_cast<int>(c.app) << "/" << c.members;
    EXPECT_EQ(w.description->text(), c.description);
  }
}

// Eight members on Speed start from its table layout, 4 teams of 2. Moving the sliders to 3 and 1
// must change what the next click reports, but not the pick already made.
TEST(SelectModeDummyView, HandsOnTheLayoutAsTheSlidersLeftIt) {
  ViewWorld w(ApplicationID::Speed, 8);
  std::vector<std::string> picked;
  bool browsing = false;
  w.view->Init(
      [&](int32_t teams, int32_t players, MatchingMode mode) {
        picked.push_back(std::to_string(teams) + "x" + std::to_string(players) + " " +
                         std::string(common::ToString(mode)));
      },
      [&] { browsing = true; });
  w.view->OnClickFriend();
  auto* teamsText = engine::GameObject::Create("Teams")->AddComponent<engine::ui::Text>();
  // Attached only after the first click, so Init and OnClickFriend have to cope with this label
  // being unset.
  w.view->_numberOfTeamsText = teamsText;
  w.view->OnChangeNumberOfTeams(3.0f);
  w.view->OnChangeNumberOfPlayers(1.0f);
  EXPECT_EQ(teamsText->text(), "チーム数:3");
  // The handler is called directly and reports versus whatever the member count would have
  // offered, which lets one view exercise both modes.
  w.view->OnClickVersus();
  w.view->OnClickBrowsing();
  // Two entries for three clicks: browsing goes through its own callback and adds no layout.
  EXPECT_EQ(picked, (std::vector<std::string>{"4x2 Friend", "3x1 Versus"}));
  EXPECT_TRUE(browsing);
}

TEST(MATMainScene, ListsTheHostRoomsMembersTheOwnInRedWithNamesThatOpenNoTag) {
  HostedWorld w;
  auto* users = w.managers->AddComponent<common::UserDataManager>();
  common::UserDataManager::SetUserID(2);
  // User 2 is the seat's own user. Its name carries an opening tag and a stray closing colour tag,
  // which would end the red early if it reached the text intact.
  for (auto [id, name] : {std::pair{1, std::string("Aoi")}, {2, std::string("<b>Ben</color>")}}) {
    common::UserDataManager::SessionUser user;
    user.user.id = id;
    user.user.name = name;
    users->AddUsersData(user);
  }
  std::string text = matching_test::MATMainScene::MembersText();
  EXPECT_EQ(text.rfind(matching_test::MATMainScene::kMembersHeading, 0), 0u);
  EXPECT_NE(text.find("Aoi\n"), std::string::npos);
  EXPECT_NE(text.find("<color=red>"), std::string::npos);
  // The name's own markup is broken up: only the scene's one colour tag remains a tag.
  EXPECT_EQ(text.find("<b>"), std::string::npos);
  // The scene's closing tag comes right after the name, so a surviving tag from the name would
  // show up as this pair.
  EXPECT_EQ(text.find("</color></color>"), std::string::npos);
}

// Seats of host sessions that open the matching test for one mini-game.
struct MatchingWorlds : testsupport::SessionWorlds {
  // The two flags are independent: loopback selects how the room service is run, versus how the
  // two seats are split over host sessions.
  MatchingWorlds(bool loopback, bool versus)
      : SessionWorlds({"devtools_matching", 4000, ApplicationID::WhiteBoard,
                       std::string(devtools::kMatchingTestSceneName), !loopback}),
        rooms_(loopback) {
    devtools::RegisterTestScenes();
    owner.name = "owner";
    owner.owner = true;
    other.name = versus ? "owner2" : "member";
    // Versus: two host sessions of one member each; friend: one session of two.
    other.owner = versus;
    other.sessionGroup = versus ? 1 : 0;
    // The seats are handed over by address and live in this object, so it must not be copied or
    // moved afterwards.
    UseSeats({&owner, &other});
  }

  // Order matters: the room service starts on the driver's clock once the worlds are set up, and
  // each seat is connected to it before its game loads. True means both seats show the selection
  // view, which Match and the tests then dereference unchecked.
  bool Start() {
    if (!SetUp()) return false;
    if (!rooms_.Start(driver.clock())) return false;
    for (Seat* seat : Seats()) {
      rooms_.Connect(*seat);
      // As the harness leaves it: the mini-game's id and the development settings.
      In(*seat, [] {
        if (auto* app = common::ApplicationDataManager::Instance()) {
          app->SetApplicationID(ApplicationID::WhiteBoard);
          app->SetEnv("development");
        }
      });
      LoadGame(*seat);
    }
    // Loading takes frames, so the worlds are driven until no seat lacks its view; running out of
    // time gives false.
    return RunUntil([&] {
      for (Seat* seat : Seats())
        if (!View(*seat)) return false;
      return true;
    });
  }
  template <class T>
  T* Find(Seat& seat) {
    // Several worlds live in this process, so the seat's own is made current for the search. The
    // result is null when it holds no such object.
    engine::World::Scope scope(*seat.world);
    return seat.world->FindObjectOfType<T>();
  }
  // Null once the seat has left the mode selection, even if a view object still exists, so use it
  // only before a mode or browsing has been chosen.
  SelectModeDummyView* View(Seat& seat) {
    return testsupport::Current<matching_test::MATStateSelectMode>(seat)
               ? Find<SelectModeDummyView>(seat)
               : nullptr;
  }
  MATPhotonDummyUI* Panel(Seat& seat) { return Find<MATPhotonDummyUI>(seat); }
  // False while the manager does not exist yet, so it can be polled from the moment a mode is
  // chosen.
  bool InLobby(Seat& seat) {
    return In(seat, [] {
      auto* manager = common::PhotonManager::Instance();
      return manager && manager->IsInLobby();
    });
  }
  Seat owner, other;

 private:
  // Declared last, so it is destroyed before the seats that were connected to it.
  testsupport::SeatRoomService rooms_;
};

// Both seats choose with their view, wait for the lobby, and match: the owner (or the first
// session) first, so that the other finds its room.
bool Match(MatchingWorlds& w, bool versus) {
  // Needs a successful Start, since the view is used without a null check. It gives false as soon
  // as one of the waits runs out.
  for (Seat* seat : w.Seats())
    w.In(*seat, [&] {
      if (versus)
        w.View(*seat)->OnClickVersus();
      else
        w.View(*seat)->OnClickFriend();
    });
  // The lobby is tested first because the panel is dereferenced right after it. The button must be
  // active too: the click handlers are called directly, so nothing else would hold back an early
  // press.
  if (!w.RunUntil([&] {
        return w.InLobby(w.owner) && w.InLobby(w.other) &&
               w.Panel(w.owner)->_matchingButtonObj->ActiveSelf() &&
               w.Panel(w.other)->_matchingButtonObj->ActiveSelf();
      }))
    return false;
  w.In(w.owner, [&] { w.Panel(w.owner)->OnClickStartMatchingWin(); });
  // Without this wait both seats could look for a room before either had made one, and end up in
  // separate rooms.
  if (!w.RunUntil([&] { return platform::RoomClient::Of(*w.owner.world).InRoom(); })) return false;
  w.In(w.other, [&] { w.Panel(w.other)->OnClickStartMatchingWin(); });
  return w.RunUntil([&] {
    return w.Panel(w.owner)->_statusText->text() == "Matching!!!" &&
           w.Panel(w.other)->_statusText->text() == "Matching!!!";
  });
}

TEST(MatchingTestScene, TwoMembersOfOneSessionMatchAsFriendsAndSeeTheirTeams) {
  MatchingWorlds w(false, false);
  ASSERT_TRUE(w.Start());
  // Whiteboard with two members: two teams of one, inside the room.
  EXPECT_TRUE(w.View(w.owner)->_friendModeButtonObj->ActiveSelf())
      << w.View(w.owner)->_descriptionText->text();
  EXPECT_FALSE(w.View(w.owner)->_versusModeButtonObj->ActiveSelf());
  w.Screenshot(w.owner, "matching_test_select");
  ASSERT_TRUE(Match(w, false));
  // A condition that is never true lets the worlds run for the full limit, so the player and team
  // texts can settle after the match. Its false result is expected and ignored.
  w.RunUntil([] { return false; }, 5);
  for (Seat* seat : w.Seats()) {
    std::string info = w.Panel(*seat)->_infoText->text();
    EXPECT_EQ(info.rfind(MATPhotonDummyUI::kPlayersHeading, 0), 0u) << info;
    // The heading, two players, the team heading after a blank line, two team members.
    EXPECT_EQ(std::count(info.begin(), info.end(), '\n'), 1 + 2 + 2 + 2) << info;
    EXPECT_NE(info.find(MATPhotonDummyUI::kTeamsHeading), std::string::npos) << info;
    EXPECT_NE(info.find("teamID:1   username:"), std::string::npos) << info;
    EXPECT_NE(info.find("teamID:2   username:"), std::string::npos) << info;
  }
  EXPECT_FALSE(w.Screenshot(w.owner, "matching_test_matched").empty());
}

TEST(MatchingTestScene, BrowsingListsTheLobbysRoomsWithTheirTwoTexts) {
  MatchingWorlds w(false, false);
  ASSERT_TRUE(w.Start());
  // The member makes a room from the matching panel; the owner browses the lobby.
  w.In(w.other, [&] { w.View(w.other)->OnClickFriend(); });
  w.In(w.owner, [&] { w.View(w.owner)->OnClickBrowsing(); });
  // Making a room and listing rooms both come after the lobby is reached, so both seats have to
  // arrive before either acts.
  ASSERT_TRUE(w.RunUntil([&] { return w.InLobby(w.owner) && w.InLobby(w.other); }));
  auto* view = w.Find<matching_test::MATPhotonBrowsingView>(w.owner);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->_statusText->text(), "Lobby");
  EXPECT_TRUE(view->_getRoomListButtonObj->ActiveSelf());
  // Creates the room outright instead of matching, so exactly one room stands in the lobby for the
  // owner to list.
  w.In(w.other, [&] { w.Panel(w.other)->OnClickCreateRoom(); });
  ASSERT_TRUE(w.RunUntil([&] { return platform::RoomClient::Of(*w.other.world).InRoom(); }));
  w.In(w.owner, [&] { view->OnClickGetRoomList(); });
  // The list comes back some frames after the click, hence a wait and not a direct check.
  ASSERT_TRUE(w.RunUntil([&] { return view->Rows().size() == 1; }));
  std::string name;
  // Read inside the member's world, once it is known to be in a room, to have the real name to
  // compare with the owner's row.
  w.In(w.other, [&] { name = platform::RoomClient::Of(*w.other.world).Room()->name; });
  auto* row = view->Rows().front();
  EXPECT_EQ(row->_roomInfoText->text().rfind("Room: '" + name + "'", 0), 0u)
      << row->_roomInfoText->text();
  EXPECT_EQ(row->_propertiesText->text().front(), '{') << row->_propertiesText->text();
  // A second list replaces the rows rather than adding to them.
  w.In(w.owner, [&] { view->OnClickGetRoomList(); });
  // Waiting for one row would succeed at once on the old list. Running the full time gives
  // duplicate rows a chance to appear before the count is checked.
  w.RunUntil([] { return false; }, 10);
  EXPECT_EQ(view->Rows().size(), 1u);
  EXPECT_FALSE(w.Screenshot(w.owner, "matching_test_rooms").empty());
}

// Each session has one member, which for WhiteBoard's teams of 1 offers versus. Finding both team
// numbers on the second session's panel shows that the two sessions met in one room as opposing
// teams.
TEST(MatchingTestScene, TwoSessionsMatchVersusOnTheLoopbackRoomServer) {
  MatchingWorlds w(true, true);
  ASSERT_TRUE(w.Start());
  EXPECT_TRUE(w.View(w.other)->_versusModeButtonObj->ActiveSelf());
  ASSERT_TRUE(Match(w, true));
  w.RunUntil([] { return false; }, 5);
  std::string info = w.Panel(w.other)->_infoText->text();
  EXPECT_NE(info.find("teamID:1   username:"), std::string::npos) << info;
  EXPECT_NE(info.find("teamID:2   username:"), std::string::npos) << info;
  w.Screenshot(w.other, "matching_test_versus");
}

}  // namespace
