// The realtime scene base with the manager's template, its tickets, its pool of networked
// objects, the disconnect alert and the debug menu's room buttons, on both room backends.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "boot/Entry.h"
#include "devtools/server/RoomTicket.h"
#include "devtools/tools/DebugMenuTemplates.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "frame/data/ApplicationDataManager.h"
#include "frame/scenes/Template.h"
#include "frame/debug/DebugItemBase.h"
#include "frame/debug/DebugMenu.h"
#include "platform/realtime/NetworkView.h"
#include "realtime/RoomSuite.h"
#include "rooms/MatchRig.h"
#include "rooms/PhotonCommonRPC.h"
#include "rooms/PhotonGameDataManager.h"
#include "rooms/PhotonManager.h"
#include "rooms/PhotonMyPrefabPool.h"
#include "rooms/PhotonScene.h"
#include "rooms/PhotonSimpleStarter.h"
#include "rooms/PhotonTicket.h"
#include "server/NetworkManager.h"
#include "server/UserDataManager.h"
#include "ui/dialog/AlertDialog.h"
#include "ui/text/KitManagers.h"

using common::Constants;
using common::PhotonManager;
using Status = PhotonManager::Status;

namespace {

// Adds nothing of its own, so what the tests see is the behaviour of the scene base.
class TestRealtimeScene : public common::PhotonScene<TestRealtimeScene> {};

// Collects log lines from construction on. lines is declared before the connection, so it exists
// before the listener can write to it and outlives the connection. The listener keeps the address
// of this object, so an instance must not be copied or moved.
struct LogLines {
  std::vector<std::string> lines;
  engine::Connection connection = engine::Log::Listen(
      [this](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
  // Compares whole lines; a line that merely contains the text does not count.
  bool Has(const std::string& text) const {
    for (const auto& l : lines)
      if (l == text) return true;
    return false;
  }
};

// Signs a ticket for one app and user that expires 600 seconds after it is issued, far longer than
// a test needs to connect.
std::string DevelopmentTicket(const std::string& appId, const std::string& userId) {
  return devserver::RoomTicket::Issue(devserver::RoomTicket::RunKey(), appId, userId,
                                      devserver::RoomTicket::UnixNow() + 600);
}

}  // namespace

class RealtimeScenes : public RoomSuite {
 protected:
  // No manager is kept here, because it does not exist until the scene has built its template;
  // Manager looks it up when needed. sceneObject stays null until StartScene.
  struct Seat {
    engine::World* world = nullptr;
    platform::RoomClient* client = nullptr;
    common::ApplicationDataManager* app = nullptr;
    engine::GameObject* sceneObject = nullptr;
  };

  // A player of session `session` (0: none) in build environment `env`, with the kit's
  // managers, and a development signer unless told otherwise.
  Seat& Add(int32_t session, int32_t user, int32_t owner, const std::string& env = "development",
            bool signer = true) {
    auto& player = rig.AddPlayer(std::to_string(session) + "_" + std::to_string(user));
    auto seat = std::make_unique<Seat>();
    seat->world = player.world;
    seat->client = player.client;
    engine::World::Scope scope(*player.world);
    // The identity comes first, and the kit's managers then share its object, as they would on one
    // manager root.
    auto* managers = SessionIdentity(session, user, owner, "ManagerObjects");
    common::AddTextManagers(managers);
    seat->app = managers->AddComponent<common::ApplicationDataManager>();
    seat->app->SetEnv(env);
    // Set with this seat's world in scope. A seat added without a signer must have none, even when
    // earlier seats in the same test set theirs.
    if (signer) common::PhotonTicket::SetDevelopmentSigner(DevelopmentTicket);
    _seats.push_back(std::move(seat));
    return *_seats.back();
  }

  TestRealtimeScene* StartScene(Seat& s, bool useNetwork = true) {
    engine::World::Scope scope(*s.world);
    engine::World::BuildScope build(*s.world);
    s.sceneObject = engine::GameObject::Create("TestRealtimeScene");
    auto* scene = s.sceneObject->AddComponent<TestRealtimeScene>();
    // The choice is made while the build scope is still open, right after the component is added.
    // Callers step a few frames afterwards before they look for the manager.
    scene->SetUseNetwork(useNetwork);
    return scene;
  }

  // Unlike the helper of the same name in MatchRig, this one hands back what f returns. The plain
  // auto return type gives a copy, never a reference.
  template <class F>
  auto In(Seat& s, F&& f) {
    engine::World::Scope scope(*s.world);
    return f();
  }

  // Null until the scene has built its template, and for good in a scene that uses no network.
  PhotonManager* Manager(Seat& s) {
    return In(s, [] { return PhotonManager::Instance(); });
  }

  // Replaces the app id and ticket source that the manager would otherwise take from its
  // environment. It has to run before Connect, and tests about the environment's own tickets leave
  // it out.
  static void UseRigService(PhotonManager& manager) {
    manager.SetAppId(roomtest::kAppId);
    manager.SetTicketSource(
        [](const std::string& id, auto done) { done(roomtest::RoomRig::TicketFor(id)); });
  }

  // Connects every seat's manager with the rig's app and tickets and waits for the lobby.
  bool ConnectAll() {
    // Needs a started scene on each seat and a frame or two stepped, since the loop uses the
    // manager instance without a check.
    for (auto& s : _seats)
      In(*s, [] {
        UseRigService(*PhotonManager::Instance());
        PhotonManager::Instance()->Connect();
      });
    return rig.RunUntil([&] {
      for (auto& s : _seats)
        if (!Manager(*s) || !Manager(*s)->IsInLobby()) return false;
      return true;
    });
  }

  bool MatchFriendPair(Seat& owner, Seat& member) {
    In(owner,
       [&] { Manager(owner)->StartMatching(1, 2, Constants::MatchingMode::Friend, {}, {}); });
    In(member,
       [&] { Manager(member)->StartMatchingExceptOwner(1, 2, Constants::MatchingMode::Friend); });
    // Both managers have to report a match, so a test that goes on from here can act as either
    // player in the shared room.
    return rig.RunUntil([&] { return Manager(owner)->IsMatched() && Manager(member)->IsMatched(); },
                        3000);
  }

  std::vector<common::ui::dialog::AlertDialog*> Alerts(Seat& s) {
    return In(s, [&] { return s.world->FindObjectsOfType<common::ui::dialog::AlertDialog>(); });
  }

  std::vector<std::unique_ptr<Seat>> _seats;
};

TEST_P(RealtimeScenes, TheSceneBaseMakesOneManagerFromItsTemplateUnlessTheSceneUsesNoNetwork) {
  Seat& s = Add(5012, 77, 77);
  StartScene(s);
  rig.Step(2);
  PhotonManager* manager = Manager(s);
  ASSERT_NE(manager, nullptr);
  // Checked before the second StartScene call, which overwrites sceneObject with the object of the
  // duplicate.
  EXPECT_EQ(manager->gameObject()->Parent(), s.sceneObject);
  In(s, [] {
    EXPECT_NE(common::PhotonGameDataManager::Instance(), nullptr);
    EXPECT_NE(common::PhotonCommonRPC::Instance(), nullptr);
  });
  // A second scene root is a duplicate: it removes itself and builds nothing.
  StartScene(s);
  rig.Step(2);
  EXPECT_EQ(In(s, [&] { return s.world->FindObjectsOfType<PhotonManager>().size(); }), 1u);

  // A seat of its own has a world of its own, so the manager built above cannot be mistaken for
  // one made here.
  Seat& offline = Add(5012, 78, 77);
  StartScene(offline, false);
  rig.Step(2);
  EXPECT_EQ(Manager(offline), nullptr);
}

TEST_P(RealtimeScenes, TicketsComeFromTheDevelopmentSignerOnlyInADevelopmentRunWithoutASession) {
  struct Case {
    const char* name;
    std::string env;
    bool signer;
    bool admitted;
  };
  // Two conditions decide: the environment must be development and a signer must be set. The
  // second row fails the first condition and the third row fails the other.
  const Case cases[] = {
      {"development with the local key", "development", true, true},
      {"staging", "staging", true, false},
      {"development without a key", "development", false, false},
  };
  int user = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh user, 2, 3 and 4, so no two clients share an id. Session 0 stands for
    // no session and still appears in the id, as in "0_2".
    ++user;
    Seat& s = Add(0, user, user, c.env, c.signer);
    StartScene(s);
    rig.Step(2);
    // Listens from just before Connect, so the line looked for below can only come from this
    // attempt.
    LogLines log;
    In(s, [] { PhotonManager::Instance()->Connect(); });
    // A refused case can only end by running out of frames, so it gets 30 instead of 900. The
    // result is not used here because the next line checks the state for both outcomes.
    rig.RunUntil([&] { return Manager(s)->IsInLobby(); }, c.admitted ? 900 : 30);
    EXPECT_EQ(Manager(s)->IsInLobby(), c.admitted);
    if (c.admitted) {
      EXPECT_EQ(s.client->UserId(), "0_" + std::to_string(user));
    } else {
      // Without a ticket the attempt ends in the Disconnect state and leaves one line in the log.
      EXPECT_EQ(Manager(s)->GetStatus(), Status::Disconnect);
      EXPECT_TRUE(log.Has("ConnectUsingSettings error?"));
    }
  }
}

TEST_P(RealtimeScenes, TheManagerTakesTheEnvironmentsRoomAppId) {
  Seat& s = Add(0, 77, 77);
  StartScene(s);
  rig.Step(2);
  std::string seenApp;
  In(s, [&] {
    // This signer records the app id it is asked to sign for and then signs as usual.
    // UseRigService is not called, so the id is the one the manager chose for the development
    // environment.
    common::PhotonTicket::SetDevelopmentSigner(
        [&](const std::string& app, const std::string& userId) {
          seenApp = app;
          return DevelopmentTicket(app, userId);
        });
    PhotonManager::Instance()->Connect();
  });
  ASSERT_TRUE(rig.RunUntil([&] { return Manager(s)->IsInLobby(); }));
  EXPECT_EQ(seenApp, "kestrona-rooms-development");
}

TEST_P(RealtimeScenes, EachDisconnectOpensOneAlertInTheModesWording) {
  struct Case {
    Constants::MatchingMode mode;
    const char* body;
    bool closeButton;
  };
  const Case cases[] = {
      {Constants::MatchingMode::Friend, "common_photon_disconnect", true},
      {Constants::MatchingMode::Versus, "common_photon_disconnect_versus_mode", false},
  };
  int user = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    ++user;
    Seat& s = Add(0, user, user);
    // The mode is set before the connection is lost, since it decides both the text and the close
    // button of the alert.
    In(s, [&] { s.app->SetMatchingMode(c.mode); });
    StartScene(s);
    rig.Step(2);
    In(s, [] {
      // The rig drops clients of its own app id.
      PhotonManager::Instance()->SetAppId(roomtest::kAppId);
      PhotonManager::Instance()->Connect();
    });
    ASSERT_TRUE(rig.RunUntil([&] { return Manager(s)->IsInLobby(); }));
    EXPECT_TRUE(Alerts(s).empty());
    // The seat was added last, so its player has the highest index in the rig.
    ASSERT_TRUE(rig.DropClient(rig[rig.Size() - 1]));
    // The client first has to notice the loss; the three frames after that give the alert time to
    // open.
    ASSERT_TRUE(rig.RunUntil([&] { return !s.client->IsConnected(); }));
    rig.Step(3);
    auto alerts = Alerts(s);
    // Exactly one: a single disconnect must not stack several dialogs on top of each other.
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->_txtBodyTranslation->Key(), c.body);
    // The dialog has two close buttons, one for each kind of text it can use. Only the one that
    // goes with the text in use says whether the player can close it.
    auto& close =
        alerts[0]->UsesFontAssetTexts() ? alerts[0]->_tmpCloseButton : alerts[0]->_txtCloseButton;
    EXPECT_EQ(close->ActiveSelf(), c.closeButton);
  }
}

TEST_P(RealtimeScenes, ThePoolBuildsNetworkedObjectsByTemplateNameOnEveryClient) {
  // Registered before either scene starts, so that both clients can build the object when its name
  // arrives. The NetworkView is what the room follows, and boxes below searches for it.
  TemplateRegistry::Register("TestRoomBox", [](engine::GameObject* parent) {
    auto* box = engine::GameObject::Create("TestRoomBox", parent);
    box->AddComponent<platform::NetworkView>();
    return box;
  });
  Seat& owner = Add(5012, 77, 77);
  Seat& member = Add(5012, 78, 77);
  StartScene(owner);
  StartScene(member);
  rig.Step(2);
  ASSERT_TRUE(ConnectAll());
  ASSERT_TRUE(MatchFriendPair(owner, member));
  engine::GameObject* made = In(owner, [&] {
    // A name without a template gives null and must not disturb the call that follows.
    EXPECT_EQ(owner.client->Instantiate("NoSuchTemplate", {0, 0, 0}, {0, 0, 0}), nullptr);
    return owner.client->Instantiate("TestRoomBox", {1, 2, 3}, {0, 90, 0});
  });
  ASSERT_NE(made, nullptr);
  auto boxes = [&](Seat& s) {
    return In(s, [&] {
      std::vector<engine::GameObject*> found;
      // Views are filtered by name, so other networked objects in the world do not count.
      for (auto* view : s.world->FindObjectsOfType<platform::NetworkView>())
        if (view->gameObject()->Name() == "TestRoomBox") found.push_back(view->gameObject());
      return found;
    });
  };
  // The member never calls Instantiate; its box comes into being when the owner's call reaches it
  // through the service.
  ASSERT_TRUE(rig.RunUntil([&] { return boxes(member).size() == 1; }));
  engine::GameObject* mirrored = boxes(member)[0];
  EXPECT_TRUE(mirrored->ActiveInHierarchy());
  // The owner placed the box at 1, 2, 3, so y and z show that the position travelled along with
  // the name.
  EXPECT_FLOAT_EQ(mirrored->transform().Position().y, 2);
  EXPECT_FLOAT_EQ(mirrored->transform().Position().z, 3);
  // The owner leaves: its player object goes on the other client too.
  In(owner, [&] { Manager(owner)->LeaveRoom(); });
  // Waits for the removal, which reaches the member through the service some frames after the
  // owner has left.
  EXPECT_TRUE(rig.RunUntil([&] { return boxes(member).empty(); }));
}

TEST_P(RealtimeScenes, ARefusedRoomListDoesNotRefuseEveryLaterRequest) {
  Seat& s = Add(0, 77, 77);
  StartScene(s);
  rig.Step(2);
  int lists = 0;
  auto count = [&](const std::vector<platform::RoomInfo>&) { ++lists; };
  // Not connected: the service refuses at once.
  EXPECT_FALSE(In(s, [&] { return Manager(s)->GetCustomRoomList(count); }));
  ASSERT_TRUE(ConnectAll());
  // This is accepted only because the refused call above left no request marked as pending.
  ASSERT_TRUE(In(s, [&] { return Manager(s)->GetCustomRoomListAll(count); }));
  // No frame has passed since the last call, so its answer is still due and a second request is
  // turned down.
  EXPECT_FALSE(In(s, [&] { return Manager(s)->GetCustomRoomList(count); })) << "one pending";
  ASSERT_TRUE(rig.RunUntil([&] { return lists == 1; }));
  // The service turns a list request down (a filter it cannot read): the mark goes as well.
  ASSERT_TRUE(In(s, [&] { return Manager(s)->GetCustomRoomList(count); }));
  // The refusal is delivered by hand while the request is pending. The call goes through the
  // callback interface, the way the service would make it.
  In(s, [&] {
    static_cast<platform::RoomCallbacks*>(Manager(s))
        ->OnOperationRefused("GetRoomList", platform::RoomErrorCode::InvalidFilter, "filter");
  });
  EXPECT_TRUE(In(s, [&] { return Manager(s)->GetCustomRoomList(count); }));
  // At least two, not exactly two: the request whose refusal was delivered by hand may still be
  // answered, which would bring the count to three.
  EXPECT_TRUE(rig.RunUntil([&] { return lists >= 2; }));
}

TEST_P(RealtimeScenes, TheDebugMenusRoomButtonsActOnTheLoadedManager) {
  devtools::RegisterDebugMenuTemplates();
  Seat& owner = Add(5012, 77, 77);
  Seat& member = Add(5012, 78, 77);
  // Finds the item by name and fires its button directly, without any pointer input. If the item
  // is null, the assertion leaves only the inner lambda and the test goes on, marked as failed.
  auto click = [&](Seat& s, const char* name) {
    In(s, [&] {
      DebugItemBase* item = DebugMenu::Instance()->GetItemByName(name);
      ASSERT_NE(item, nullptr) << name;
      item->gameObject()->GetComponentInChildren<engine::ui::Button>(true)->onClick();
    });
  };
  // Debug mode is switched on first, because the clicks need a debug menu to look their items up
  // in.
  In(owner, [] { common::Entry::SetDebugMode(true); });
  LogLines log;
  // No scene has been started yet, so there is no manager. The buttons must cope with that and
  // only write a line to the log.
  click(owner, "RealtimeRegion");
  click(owner, "KeepAliveInBackground 10");
  EXPECT_TRUE(log.Has("Region: no PhotonManager loaded"));
  EXPECT_TRUE(log.Has("KeepAliveInBackground: no PhotonManager loaded"));

  StartScene(owner);
  StartScene(member);
  rig.Step(2);
  ASSERT_TRUE(ConnectAll());
  ASSERT_TRUE(MatchFriendPair(owner, member));
  click(owner, "RealtimeRegion");
  EXPECT_TRUE(log.Has("Region: " + owner.client->CloudRegion()));
  // An empty region would also satisfy the line before, so it is ruled out here.
  EXPECT_FALSE(owner.client->CloudRegion().empty());
  click(owner, "KeepAliveInBackground 10");
  // The number in the item's name is the value that must arrive at the client.
  EXPECT_DOUBLE_EQ(owner.client->KeepAliveInBackground(), 10);
  click(owner, "RealtimeLeaveRoom");
  EXPECT_TRUE(rig.RunUntil([&] { return !owner.client->InRoom(); }));
  // The button acts for the owner alone, so the member remains in the room.
  EXPECT_TRUE(member.client->InRoom());
}

TEST_P(RealtimeScenes, TheSimpleStarterConnectsMatchesAndDeclaresReady) {
  Seat& owner = Add(5012, 77, 77);
  Seat& member = Add(5012, 78, 77);
  std::vector<common::PhotonSimpleStarter*> starters;
  // Both starters count into this one variable, so 2 means that each has reported its match.
  int matched = 0;
  for (Seat* s : {&owner, &member}) {
    StartScene(*s);
    rig.Step(1);
    // The starter goes onto the scene's own object, one frame after the scene was started, so that
    // the manager has had a chance to be built.
    starters.push_back(
        In(*s, [&] { return s->sceneObject->AddComponent<common::PhotonSimpleStarter>(); }));
  }
  rig.Step(2);
  for (size_t i = 0; i < 2; ++i) {
    Seat& s = i == 0 ? owner : member;
    // Before a room is joined Ready does nothing and says so by returning false.
    EXPECT_FALSE(In(s, [&] { return starters[i]->Ready(); })) << "outside a room";
    In(s, [&] {
      UseRigService(*PhotonManager::Instance());
      // Owner and member make the same call; each starter works out its own part from the user
      // data of its world. The callback runs once the match is complete.
      starters[i]->ConnectAndMatching(Constants::MatchingMode::Friend, 1, 2, [&] { ++matched; });
    });
  }
  ASSERT_TRUE(rig.RunUntil([&] { return matched == 2; }, 3000));
  // Being matched does not count as being ready, so this must be false until both players have
  // declared themselves.
  EXPECT_FALSE(In(owner, [&] { return starters[0]->IsAllReadyUsers(); }));
  EXPECT_TRUE(In(owner, [&] { return starters[0]->Ready(); }));
  EXPECT_TRUE(In(member, [&] { return starters[1]->Ready(); }));
  // Each declaration has to travel to the other client, so both sides are polled until their
  // stores agree.
  EXPECT_TRUE(rig.RunUntil([&] {
    return In(owner, [&] { return starters[0]->IsAllReadyUsers(); }) &&
           In(member, [&] { return starters[1]->IsAllReadyUsers(); });
  }));
}

ROOM_SUITE(RealtimeScenes);
