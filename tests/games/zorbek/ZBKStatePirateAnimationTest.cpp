/*
 * Plays the effect that follows a stab on two simulated devices, the owner's and a guest's, and
 * checks which of them asks for the next turn or the result, and how often. Stabbed broadcasts a
 * record and starts the effect state on both seats; the tests then move time on and count the
 * commands posted. One fixture also lets the owner seat answer, which closes the loop from request
 * to broadcast. The last test runs a single world with the debug toggle on, where no request may
 * leave.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZBKStageFixture.h"
#include "devtools/tools/DebugMenuTemplates.h"
#include "engine/GameObject.h"
#include "engine/ui/Toggle.h"
#include "frame/scenes/Template.h"
#include "frame/debug/DebugItemToggle.h"
#include "frame/debug/DebugMenu.h"
#include "games/zorbek/barrel/ZBKBarrelManager.h"
#include "games/zorbek/barrel/ZBKStage.h"
#include "games/zorbek/barrel/ZBKVfxLose.h"
#include "games/zorbek/data/ZBKGameDataManager.h"
#include "games/zorbek/flow/ZBKOwnerProcess.h"
#include "games/zorbek/flow/ZBKStatePirateAnimation.h"
#include "games/zorbek/net/ZBKReceiverHandler.h"
#include "games/zorbek/net/ZBKNetworkWrapper.h"
#include "support/SessionWorlds.h"
#include "ui/kit/UiKit.h"

namespace zorbek {
namespace {

using Kind = Constants::NetworkDataType;
using Type = Constants::PiratePopUpType;
using testsupport::Seat;

// Code for one seat has to run inside In, which makes that seat's world the current one; the
// Instance() calls depend on it.
struct ZBKPirateAnimationSeats : ::testing::Test, testsupport::SessionWorlds {
  ZBKPirateAnimationSeats()
      : SessionWorlds(
            {"zorbek", 600, common::Constants::ApplicationID::Zorbek, "ZorbekScene", true}) {
    // Filled in here, ahead of SetUp, so that the session worlds find both seats ready.
    owner.name = "owner";
    guest.name = "guest";
    owner.owner = true;
    UseSeats({&owner, &guest});
  }
  void SetUp() override { ASSERT_TRUE(SessionWorlds::SetUp()); }

  // The owner's record after a stab of the guest's, broadcast so that the turn is the guest's.
  void Stabbed(Constants::GameMode mode, bool popUp) {
    ZBKGameData record;
    record.user_ids = std::vector<int32_t>{owner.creds.id, guest.creds.id};
    // The guest heads the order list, and the 0 at the end points at that first entry.
    record.ModeRuleData().Init(mode, 6, 1, 1, {guest.creds.id, owner.creds.id}, 0);
    record.ModeRuleData().select_theme_id = 7;
    // The turn's stab is in: hole 1 holds the guest's sword.
    if (ZBKGameHoleData* hole = record.HoleData().GetData(1)) hole->sword_id = 1;
    // The same hole that holds the sword above.
    record.SetSelectHoleID(1);
    ZBKGamePopUpData popup;
    popup.user_id = guest.creds.id;
    popup.isPopUp = popUp;
    popup.type = Type::Immediately;
    popup.force = {0, 10, 0};
    record.SetPopupData(popup);
    // Written out once, so the broadcast and both seats' data managers work from the same text.
    const std::string json = record.ToJson();
    bool sent = false;
    In(owner, [&] {
      ZBKNetworkWrapper::SendGameData(Kind::Create, json, false,
                                      [&](const std::shared_ptr<Network>&) { sent = true; });
    });
    // The callback writes to a local variable, so this waits until it has run.
    ASSERT_TRUE(RunUntil([&] { return sent; }));
    for (Seat* seat : {&owner, &guest}) {
      In(*seat, [&] {
        auto* data =
            engine::GameObject::Create("ZBKGameDataManager")->AddComponent<ZBKGameDataManager>();
        data->SetGameData(json);
        // As the scene: the game's pushes reach its listeners.
        engine::GameObject::Create("Receiver")->AddComponent<ZBKReceiverHandler>();
        ZBKStage::Build();
        auto* canvas = common::kit::MakeCanvas(nullptr, "UIRoot", 0);
        auto* go = engine::GameObject::Create("ZBKStatePirateAnimation");
        // Kept inactive until the canvas is handed over; the SetActive(true) at the end is what
        // starts the effect.
        go->SetActive(false);
        auto* state = go->AddComponent<ZBKStatePirateAnimation>();
        state->SetUIRoots({canvas});
        states[seat == &owner ? 0 : 1] = state;
        go->SetActive(true);
      });
    }
  }
  // Index 0 is the owner and 1 the guest. Null until Stabbed has run.
  ZBKStatePirateAnimation* State(Seat& seat) { return states[&seat == &owner ? 0 : 1]; }
  // Counts a seat's requests to the owner since the session began. The is_object test has to come
  // before value(), which throws on other JSON types; a message without the field reads as -1 and
  // matches no kind.
  int Sent(Seat& seat, Kind kind) {
    int n = 0;
    for (const auto& c : Commands())
      n += c.userId == seat.creds.id && c.channel == "Server" && c.message.is_object() &&
           c.message.value("network_data_type", -1) == static_cast<int>(kind);
    return n;
  }

  Seat owner, guest;
  ZBKStatePirateAnimation* states[2] = {};
};

TEST_F(ZBKPirateAnimationSeats, OnlyTheStabbingDeviceAsksForTheNextTurnAgainUntilAnswered) {
  Stabbed(Constants::GameMode::NormalMode, false);
  ASSERT_TRUE(RunUntil([&] { return Sent(guest, Kind::NextUser) == 1; }, 120));
  // Together with the 0.7 s below this reaches 1.2 s after the first request: past one repeat
  // interval of a second, short of two.
  Advance(0.5);
  EXPECT_EQ(Sent(guest, Kind::NextUser), 1);
  EXPECT_EQ(Sent(owner, Kind::NextUser), 0);
  // Nobody answered (the owner's copy was lost): it goes again a second later.
  Advance(0.7);
  EXPECT_EQ(Sent(guest, Kind::NextUser), 2);
  // The owner's next state arrives and the effect state is left: no more.
  In(guest, [&] { State(guest)->gameObject()->SetActive(false); });
  // Long enough for two more repeats if the state were still asking.
  Advance(2);
  EXPECT_EQ(Sent(guest, Kind::NextUser), 2);
  EXPECT_EQ(Sent(guest, Kind::Result), 0);
}

// The owner seat answers as the owner does: it takes each "Server" request through the owner's
// handling and broadcasts what that gives. On the answer every seat leaves the effect, as the
// scene root's change of state would. The owner's copy of the first request is lost.
struct ZBKPirateAnimationAnswered : ZBKPirateAnimationSeats {
  // Runs one whole exchange: the guest's first request is lost, the repeat reaches the owner, the
  // owner broadcasts its answer and both seats leave the effect. `request` is the kind expected
  // both as the guest's request and as the owner's answer.
  void Play(bool popUp, Kind request) {
    // Set before the effect starts, so that it catches the very first request. The Create
    // broadcast goes by another channel and is not dropped.
    Faults().DropNextPushes(1, owner.creds.id, "Server");
    Stabbed(Constants::GameMode::SelectMode, popUp);
    int answers[2] = {0, 0};
    // Kept so that the listeners, which write to this function's locals, can be disconnected
    // before it returns.
    std::vector<engine::Connection> hands;
    RunUntil([] { return false; }, 2);  // the receivers' start
    for (Seat* seat : {&owner, &guest})
      In(*seat, [&] {
        ASSERT_NE(ZBKReceiverHandler::Instance(), nullptr);
        ASSERT_NE(ZBKBarrelManager::Instance()->Pirate(), nullptr);
        const bool isOwner = seat == &owner;
        hands.push_back(ZBKReceiverHandler::Instance()->_onReceiveListener.Connect(
            [this, isOwner, &answers](Kind kind, const std::string& text) {
              // The guest's listener ignores requests; only the owner's turns them into answers.
              if (kind == Kind::Server && isOwner) {
                ZBKOwnerProcess::Context context;
                // The owner's handling is told that the effect is showing, the state in which
                // these requests are made.
                context.currentState = std::string(Constants::StatePirateAnimation);
                auto answer =
                    ZBKOwnerProcess::Process(ZBKGameDataManager::Instance()->Data(), text, context);
                // A request without an answer sends nothing.
                if (answer) ZBKNetworkWrapper::SendGameData(answer->kind, answer->loopBack);
              }
              // The owner gets its own broadcast too, so both seats count the answer. Switching
              // the state off is what ends the guest's repeats.
              if (kind == Kind::NextUser || kind == Kind::Result) {
                ++answers[isOwner ? 0 : 1];
                State(isOwner ? owner : guest)->gameObject()->SetActive(false);
              }
            }));
      });
    // Both seats play the record's effect: a pop lifts the figure on each.
    float start[2] = {};
    // The seat argument is not read: which figure this measures depends on the world that In has
    // made current.
    auto figureY = [](Seat&) {
      return ZBKBarrelManager::Instance()->Pirate()->transform().Position().y;
    };
    // Both heights are taken before time moves on; one second later a popped figure must be more
    // than 0.5 above its own start.
    for (Seat* seat : {&owner, &guest})
      In(*seat, [&] { start[seat == &owner ? 0 : 1] = figureY(*seat); });
    Advance(1);
    if (popUp)
      for (Seat* seat : {&owner, &guest})
        In(*seat, [&] { EXPECT_GT(figureY(*seat), start[seat == &owner ? 0 : 1] + 0.5f) << seat->name; });
    ASSERT_TRUE(RunUntil([&] { return answers[0] == 1 && answers[1] == 1; }, 900));
    // Time for a surplus request or a second answer to show up before the counts are checked.
    Advance(3);
    EXPECT_EQ(Sent(guest, request), 2) << "the lost copy and the one that was answered";
    EXPECT_EQ(Sent(owner, request), 0);
    // Requests travel on "Server", while the owner's answer goes out on the channel named after
    // its kind, so the two are counted apart.
    int broadcasts = 0;
    for (const auto& command : Commands())
      broadcasts += command.userId == owner.creds.id && command.channel == ToString(request);
    EXPECT_EQ(broadcasts, 1);
    EXPECT_EQ(answers[0], 1);
    EXPECT_EQ(answers[1], 1);
    for (auto& hand : hands) hand.Disconnect();
  }
};

TEST_F(ZBKPirateAnimationAnswered, WithoutAPopTheOwnerMovesTheTurnOnOnce) {
  Play(false, Kind::NextUser);
}

TEST_F(ZBKPirateAnimationAnswered, AfterAPopTheOwnerAnnouncesTheResultOnce) {
  Play(true, Kind::Result);
}

TEST_F(ZBKPirateAnimationSeats, APopInTheNormalModeShowsTheBannerToTheLoserAndReportsTheResult) {
  Stabbed(Constants::GameMode::NormalMode, true);
  // The banner is up by now, and the result is due about 2.5 s after it starts to drop: 1.5 s of
  // falling and a second of rest.
  Advance(4.2);  // the pop core and its three seconds
  EXPECT_NE(State(guest)->LoseVfx(), nullptr);
  EXPECT_EQ(State(owner)->LoseVfx(), nullptr);
  EXPECT_EQ(Sent(guest, Kind::Result), 0);  // the banner drops for 1.5 s, then a second
  ASSERT_TRUE(RunUntil([&] { return Sent(guest, Kind::Result) == 1; }, 120));
  // The copy keeps the message alive for the reference below. The result is the last entry because
  // the wait ended as soon as it was posted.
  const auto commands = Commands();
  const auto& result = commands.back().message;
  EXPECT_EQ(result.value("lose_user_id", 0), guest.creds.id);
  // The theme that Stabbed put into the record.
  EXPECT_EQ(result.value("theme_id", 0), 7);
  EXPECT_EQ(Sent(owner, Kind::Result), 0);
  EXPECT_EQ(Sent(guest, Kind::NextUser), 0);
}

struct ZBKPirateAnimationDebug : testing::ZBKStageWorld {};

TEST_F(ZBKPirateAnimationDebug, WithTheDebugToggleOnNothingIsSentAndTheButtonsShow) {
  devtools::RegisterDebugMenuTemplates();
  const std::string name(devtools::kDebugWithoutTapperTemplate);
  auto* menu = Template(name, name).Instantiate()->GetComponent<DebugMenu>();
  Step();
  menu->AddToggle(
      ZBKStatePirateAnimation::DebugToggleName, [](bool) {}, "zorbek");
  Step();
  auto* item =
      dynamic_cast<DebugItemToggle*>(menu->GetItemByName(ZBKStatePirateAnimation::DebugToggleName));
  ASSERT_NE(item, nullptr);
  // Switched on before the effect state is activated, so the state sees it from its start.
  item->Toggle()->SetIsOn(true);
  auto* data = engine::GameObject::Create("ZBKGameDataManager")->AddComponent<ZBKGameDataManager>();
  data->Data().ModeRuleData().Init(Constants::GameMode::NormalMode, 6, 1, 1, {0}, 0);
  ZBKGamePopUpData popup;
  // The stab counts as this device's own, the very case in which the guest above sends NextUser.
  popup.user_id = 0;  // this device's, signed out
  popup.type = Type::Wait;
  data->Data().SetPopupData(popup);
  auto* go = engine::GameObject::Create("ZBKStatePirateAnimation");
  go->SetActive(false);
  auto* state = go->AddComponent<ZBKStatePirateAnimation>();
  // Built while the state is still inactive, so that its start can show them.
  state->BuildDebugButtons(MakeScreenCanvas());
  go->SetActive(true);
  EXPECT_TRUE(state->_debugButtonRoot->ActiveSelf());
  Run(4);
  EXPECT_EQ(state->RequestsSent(), 0);
  // The debug pop plays a drawn popping outcome in place, still sending nothing.
  state->OnClickDebugPopup();
  // The debug outcome replaces the Wait popup in the shared record.
  EXPECT_TRUE(data->Data().PopupData().isPopUp);
  Run(6);
  EXPECT_EQ(state->RequestsSent(), 0);
}

}  // namespace
}  // namespace zorbek
