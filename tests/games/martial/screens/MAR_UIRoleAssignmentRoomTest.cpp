// Member assignment on three clients of one room: every client builds the same boxes, and the
// master's swaps and shuffles reach the others as room events.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "games/martial/MartialRoom.h"
#include "games/martial/core/MAR_GameControllerConstants.h"
#include "games/martial/core/MAR_TableData.h"
#include "games/martial/screens/MAR_ScreenTemplates.h"
#include "games/martial/screens/MAR_UIButton.h"
#include "games/martial/screens/MAR_UIController.h"
#include "games/martial/screens/MAR_UIPlayerIcon.h"
#include "games/martial/screens/MAR_UIRoleAssignment.h"
#include "games/martial/screens/MAR_UITeam.h"
#include "platform/realtime/RoomCallbacks.h"
#include "platform/realtime/RoomClient.h"

namespace martial::testing {
namespace {

// Hands the assignment's room events to the screen, as the match flow does.
struct RoleEvents : platform::RoomCallbacks {
  // While this is empty, OnEvent drops what arrives.
  engine::Ref<MAR_UIRoleAssignment> screen;
  // A substitution needs exactly two actor numbers, since both are read by index; a reset takes a
  // list of any length. The room carries int32_t values, so the list is copied into the vector of
  // int that the screen expects. A payload of another type is ignored.
  void OnEvent(uint8_t code, const platform::RoomValue& payload, int32_t) override {
    const auto* actors = payload.Get<std::vector<int32_t>>();
    if (!screen || !actors) return;
    if (code == MAR_UIRoleAssignment::EventCodeRoleReset)
      screen->ResetPlayerIcons(std::vector<int>(actors->begin(), actors->end()), true);
    if (code == MAR_UIRoleAssignment::EventCodeRoleSubstitution && actors->size() == 2)
      screen->Substitution((*actors)[0], (*actors)[1]);
  }
};

class MAR_UIRoleAssignmentRoom : public MartialRoom {
 protected:
  struct Client {
    MAR_UIRoleAssignment* screen = nullptr;
    RoleEvents events;
  };
  // Held by pointer because the room client keeps the address of each client's events. Growing the
  // vector moves the pointers but leaves the objects where they are.
  std::vector<std::unique_ptr<Client>> clients;
  // One row serves all the clients. Their controllers keep a pointer to it, so it is a member of
  // the fixture and not a local of Open.
  MAR_ModeData mode;

  void Open() {
    // Two players to a puppet and two teams: with three players that makes one box of two and one
    // of one.
    mode.id = 4;
    mode.mode = MAR_GameControllerConstants::ModeCoop;
    mode.maxOnPuppet = 2;
    mode.teams = {1, 2};
    RegisterScreenTemplates();
    for (size_t i = 0; i < _players.size(); ++i) {
      auto client = std::make_unique<Client>();
      // The controller, the screen and the callback target are all made within In for this member,
      // so that a client's objects belong to its own side of the room.
      In(*P(i).member, [&] {
        engine::GameObject* canvas = MAR_UIController::Build(P(i).util->gameObject());
        auto* ui = canvas->GetComponent<MAR_UIController>();
        platform::RoomClient* room = P(i).member->client;
        // Sends the screen's events through this member's own room client. The pointer is captured
        // by value because the handler outlives this pass of the loop.
        ui->raiseEvent = [room](uint8_t code, platform::RoomValue payload,
                                platform::ReceiverGroup receivers) {
          room->RaiseEvent(code, std::move(payload), receivers);
        };
        ui->currentModeData = &mode;
        ui->Init();
        client->screen = MAR_UIRoleAssignment::Build(ui->screens.Get())
                             ->GetComponent<MAR_UIRoleAssignment>();
        client->screen->Init();
        client->screen->Reset(mode);
        client->screen->Show(nullptr, 0);
        // The screen is set before the target is added, so the first event that comes in finds it.
        client->events.screen = client->screen;
        room->AddCallbackTarget(&client->events);
      });
      clients.push_back(std::move(client));
    }
    // The condition is never true, so this runs to its limit and gives all the clients time to
    // finish opening.
    rig.RunUntil([] { return false; }, 30);
  }
  // The targets live in this class's members, which are destroyed before the base that holds the
  // players, so they are taken out of the rooms first. The loop counts clients, not players: a
  // test that stopped before Open has none to remove.
  void TearDown() override {
    for (size_t i = 0; i < clients.size(); ++i)
      P(i).member->client->RemoveCallbackTarget(&clients[i]->events);
  }
  // Asks the room clients which of them is the master. If none answers yes it falls back to the
  // first client, so Open must have run and left at least one.
  Client& MasterClient() {
    for (size_t i = 0; i < _players.size(); ++i)
      if (P(i).member->client->IsMasterClient()) return *clients[i];
    return *clients[0];
  }
  // Reads the actor numbers of one client's icons, going through the boxes in order. The result is
  // filled in by reference inside that member's scope.
  std::vector<int> Order(size_t i) {
    std::vector<int> order;
    In(*P(i).member, [&] { order = clients[i]->screen->IconActorNumbers(); });
    return order;
  }
  void Settle() { rig.RunUntil([] { return false; }, 20); }
};

TEST_P(MAR_UIRoleAssignmentRoom, EveryClientShowsTheMastersSwapsAndShuffle) {
  ASSERT_TRUE(MatchFriends(3));
  Open();
  for (size_t i = 0; i < clients.size(); ++i) {
    In(*P(i).member, [&] {
      ASSERT_EQ(clients[i]->screen->teamList->size(), 2u);
      EXPECT_EQ((*clients[i]->screen->teamList)[0]->playerIconList.size(), 2u);
      EXPECT_EQ((*clients[i]->screen->teamList)[1]->playerIconList.size(), 1u);
      // With two boxes the cells have the tall height of 200.
      EXPECT_FLOAT_EQ(clients[i]->screen->teams->cellSize.y, 200);
      // OK is compared with the room's own answer, so it has to show on the master and be absent
      // on both watchers.
      EXPECT_EQ(clients[i]->screen->okButton->gameObject()->ActiveSelf(),
                P(i).member->client->IsMasterClient());
    });
    EXPECT_EQ(Order(i), Order(0));
  }
  Client& master = MasterClient();
  size_t masterIdx = 0;
  for (size_t i = 0; i < clients.size(); ++i)
    if (clients[i].get() == &master) masterIdx = i;
  // Positions 0 and 1 are the icons of the first box and position 2 is the one in the second.
  const std::vector<int> start = Order(masterIdx);

  In(*P(masterIdx).member, [&] {
    (*master.screen->teamList)[0]->playerIconList[0]->button->onClick.Invoke();
    (*master.screen->teamList)[1]->playerIconList[0]->button->onClick.Invoke();
  });
  Settle();
  // The taps took the first icon of the first box and the one icon of the second, so positions 0
  // and 2 change places and the middle one stays: {a, b, c} becomes {c, b, a}.
  const std::vector<int> swapped{start[2], start[1], start[0]};
  for (size_t i = 0; i < clients.size(); ++i) EXPECT_EQ(Order(i), swapped) << i;

  In(*P(masterIdx).member, [&] {
    // A fixed seed makes the shuffle the same on each run. The order itself is not spelled out;
    // what counts is that the watchers end up with the master's.
    MAR_Util::SetRandomSeed(3);
    master.screen->OnShuffle();
  });
  Settle();
  for (size_t i = 0; i < clients.size(); ++i) EXPECT_EQ(Order(i), Order(masterIdx)) << i;

  // A tap on a watcher's box does nothing: its boxes take no taps.
  size_t watcher = masterIdx == 0 ? 1 : 0;
  // Two taps on the master made a swap, so the same two taps here would show as a changed order if
  // they were taken. The master is checked too, since a swap sent from a watcher would reach it.
  const std::vector<int> before = Order(watcher);
  In(*P(watcher).member, [&] {
    auto* box = (*clients[watcher]->screen->teamList)[0].Get();
    box->playerIconList[0]->button->onClick.Invoke();
    box->playerIconList[1]->button->onClick.Invoke();
  });
  Settle();
  EXPECT_EQ(Order(watcher), before);
  EXPECT_EQ(Order(masterIdx), before);
}

// The suite is run on the in-process backend alone. The name function puts the backend's name into
// the test's name in place of a bare index.
INSTANTIATE_TEST_SUITE_P(Backends, MAR_UIRoleAssignmentRoom,
                         ::testing::Values(roomtest::Backend::InProcess),
                         [](const auto& info) { return roomtest::BackendName(info.param); });

}  // namespace
}  // namespace martial::testing
