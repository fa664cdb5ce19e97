// Every stage of the content built by the stage builder with the world's own templates: seen
// headless at its start, and played for a minute of game time by seeded bots on two clients.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig2D.h"
#include "engine/render/HeadlessRenderer.h"
#include "frame/content/AssetManager.h"
#include "games/martial/MAR_Recorders.h"
#include "games/martial/MartialRoom.h"
#include "games/martial/core/MAR_DummyPlayerManager.h"
#include "games/martial/core/MAR_RoomProperties.h"
#include "games/martial/core/MAR_Tables.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/objects/MAR_WorldAssets.h"
#include "games/martial/world/MAR_GameController.h"
#include "games/martial/world/MAR_Puppet.h"
#include "games/martial/world/MAR_Role.h"
#include "games/martial/world/MAR_Stage.h"
#include "platform/realtime/RoomClient.h"
#include "support/LoggedWorld.h"

namespace martial::testing {
namespace {

// Looks under the folder named by the environment variable, or under "assets" in the working
// directory when it is not set. A file that cannot be opened gives an empty text and no error
// here.
std::string ReadAsset(const std::string& name) {
  const char* dir = std::getenv("KESTRONA_ASSETS");
  std::ifstream in(std::string(dir ? dir : "assets") + "/content/data/MAR/" + name,
                   std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

MAR_RuleDataList Rules() { return MAR_Tables::LoadRules(ReadAsset("MARRuleData.json")); }

// Climb-down is played by every player on one puppet; the other rules by four puppets.
int RolesFor(const MAR_RuleData& rule) {
  return rule.type == MAR_GameController::RuleTypeClimbDown ? 1 : 4;
}

// A match controller that also hands the stage's room events to every client's world, as the
// room service would.
class RelayingMatchController : public RecordingMatchController {
 public:
  // Events wait here until the test hands them out, so they reach the worlds between frames and
  // not in the middle of the frame that raised them.
  std::vector<platform::RoomValue> pending;
  void RaiseEvent(uint8_t code, platform::RoomValue payload,
                  platform::ReceiverGroup receivers) override {
    // The recorder gets its copy first, since the payload is moved into pending afterwards.
    RecordingMatchController::RaiseEvent(code, payload, receivers);
    if (code == MAR_Stage::CreateStageObjectEventCode) pending.push_back(std::move(payload));
  }
};

// Collects what is logged as an error for as long as it lives. The vector is declared before the
// connection, so it exists before the first line can arrive and is destroyed after the connection.
struct ErrorLines {
  ErrorLines() { engine::Log::SetEnabled(true); }
  std::vector<std::string> lines;
  engine::Connection connection =
      engine::Log::Listen([this](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) lines.emplace_back(line);
      });
};

struct MAR_StageViewTest : LoggedWorld {};

// Starts each rule's stage offline, checks that the puppets are there and that nothing was logged
// as an error, and saves a picture of it.
TEST_F(MAR_StageViewTest, EveryStageAtItsStart) {
  MAR_WorldAssets::Register();
  // Binding the loop to a member of the temporary list keeps the whole list alive until the loop
  // ends.
  for (const MAR_RuleData& rule : Rules().list) {
    SCOPED_TRACE(rule.id);
    // Each stage gets a clock and a world of its own, so nothing of the one before can show up in
    // its picture or its errors. The scope makes that world the one in which objects are created.
    engine::ManualClock stageClock;
    engine::World stageWorld{stageClock};
    engine::World::Scope inStage{stageWorld};
    ErrorLines errors;
    RelayingMatchController ui;
    auto* util = engine::GameObject::Create("MAR_Util");
    util->AddComponent<MAR_Util>();
    util->AddComponent<MAR_DummyPlayerManager>()->UseDrawnPlayers();
    ui.table = util->AddComponent<MAR_RoomProperties>();
    auto* cam = engine::GameObject::Create("Main Camera");
    auto* camera = cam->AddComponent<engine::render::Camera>();
    cam->transform().SetPosition({0, 0, -10});
    auto* gc = common::AssetManager::InstantiateByName(MAR_WorldAssets::GameController, nullptr)
                   ->GetComponent<MAR_GameController>();
    // The stage's data has to be there before the controller is launched and the round set up.
    gc->stage->stageDataJson = ReadAsset("MARStageData.json");
    int roles = RolesFor(rule);
    for (int r = 0; r < roles; ++r)
      gc->AddRole(static_cast<uint8_t>(r), static_cast<uint8_t>(r + 1), {r + 1});
    gc->Launch();
    // Standby wants a pointer to a rule it could change, so it gets a copy that lasts until the
    // end of this pass.
    MAR_RuleData current = rule;
    gc->Standby(&current, {0, 1, 2, 3});
    // The remainder keeps the index within the gradations there are.
    gc->SetBackgroundGradation(rule.id % gc->GetGradationCount());
    gc->Go();
    // There is no room here to carry events, so after each frame the stage's own are handed
    // straight back to the controller.
    for (int f = 0; f < 20; ++f) {
      stageClock.Advance(kFrame);
      stageWorld.Frame();
      for (auto& e : ui.pending) gc->CreateStageObject(e);
      ui.pending.clear();
    }
    EXPECT_EQ(static_cast<int>(gc->puppetList.size()), roles);
    // The camera is moved to its goal at once, and one more frame then lets the world settle on it
    // before the picture is taken.
    if (gc->cameraRig) gc->cameraRig->Snap();
    stageClock.Advance(kFrame);
    stageWorld.Frame();
    engine::render::HeadlessRenderer renderer(540, 960);
    ASSERT_TRUE(renderer.Ok());
    auto picture = renderer.Render(stageWorld);
    ASSERT_TRUE(picture);
    // Named after the stage and not the rule, so rules that share a stage write the same file and
    // the last one stays.
    picture->SavePNG(OutputPath("martial_stage_" + std::to_string(rule.stageId) + ".png"));
    // The message is put together only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
    (void)camera;
  }
}

// Two clients of one room play each rule's stage for a minute of game time: every client's bot
// presses the limbs its actor fires, with presses drawn from a seeded generator.
class MAR_StageBotRoundTest : public MartialRoom {
 protected:
  struct Client {
    MAR_GameController* gc = nullptr;
    std::unique_ptr<RelayingMatchController> ui;
    // Each client has its own generator, so one bot's presses don't shift the other's.
    std::mt19937 presses;
    int sounds = 0;  // world sounds asked for this round
    engine::Connection heard;
  };

  // Prepares both clients once for all the rounds of a test. With onePuppet both actors share role
  // 0 and its limbs; otherwise each actor has a role and a team of its own.
  void SetUpClients(bool onePuppet) {
    MAR_WorldAssets::Register();
    MAR_Util::SetRandomSeed(5);
    ASSERT_TRUE(MatchFriends(2));
    std::vector<int32_t> actors;
    for (size_t i = 0; i < 2; ++i) actors.push_back(P(i).member->client->LocalActorNumber());
    // Sized before the loop because the sound handlers keep references to the elements.
    _clients.resize(2);
    for (size_t i = 0; i < 2; ++i) {
      Client& c = _clients[i];
      // The seeds are 17 and 18: fixed, so that a run can be repeated, and different, so that the
      // bots don't press alike.
      c.presses.seed(static_cast<uint32_t>(17 + i));
      In(*P(i).member, [&] {
        c.ui = std::make_unique<RelayingMatchController>();
        c.ui->table = P(i).table;
        c.gc = common::AssetManager::InstantiateByName(MAR_WorldAssets::GameController, nullptr)
                   ->GetComponent<MAR_GameController>();
        c.gc->stage->stageDataJson = ReadAsset("MARStageData.json");
        if (onePuppet) {
          c.gc->AddRole(0, 1, actors);
        } else {
          c.gc->AddRole(0, 1, {actors[0]});
          c.gc->AddRole(1, 2, {actors[1]});
        }
        c.gc->Launch();
        c.heard = c.gc->OnPlay2DSE.Connect(
            [&c](const std::string&, engine::Vec2, float, float) { ++c.sounds; });
      });
    }
  }

  // Sets the rule's round up on both clients, plays `seconds` of it and takes it down.
  void PlayRound(const MAR_RuleData& rule, int seconds) {
    // Both controllers get a pointer to this member, so it must not change before the round has
    // been cleared.
    _rule = rule;
    for (size_t i = 0; i < 2; ++i)
      In(*P(i).member, [&] { _clients[i].gc->Standby(&_rule, {0, 1}); });
    // Neither client may start before both are ready, or one would play while the other still
    // lacks puppets.
    ASSERT_TRUE(rig.RunUntil([&] {
      for (auto& c : _clients)
        if (!c.gc->isReady) return false;
      return true;
    })) << "rule "
        << rule.id;
    for (size_t i = 0; i < 2; ++i) {
      // Set to zero so that sounds of the set-up or of an earlier round don't count.
      _clients[i].sounds = 0;
      In(*P(i).member, [&] { _clients[i].gc->Go(); });
    }
    for (int frame = 0; frame < seconds * 30; ++frame) {
      rig.Step(1);
      Relay();
      // The bots press on every tenth frame, three times a second: a minute has 1800 frames and so
      // 180 turns for each bot.
      if (frame % 10 != 0) continue;
      for (size_t i = 0; i < 2; ++i) In(*P(i).member, [&] { Press(_clients[i]); });
    }
    for (size_t i = 0; i < 2; ++i) {
      In(*P(i).member, [&] {
        MAR_GameController* gc = _clients[i].gc;
        EXPECT_EQ(gc->puppetList.size(), gc->roleList.size())
            << "rule " << rule.id << " client " << i;
        // The bots' limbs met walls, boards or puppets: the round was played, not stood through.
        EXPECT_GT(_clients[i].sounds, 10) << "rule " << rule.id << " client " << i;
        // An empty list here would mean that the boards raised as events never made it into this
        // client's stage.
        if (rule.type == MAR_GameController::RuleTypeClimbDown) {
          EXPECT_FALSE(gc->stage->climbDownObjectList.empty()) << "client " << i;
        }
        _clients[i].gc->Finish();
        _clients[i].gc->Clear();
      });
    }
    // A few frames for the removal to go through on both clients before another round is set up.
    rig.Step(5);
  }

  // A climb-down board goes to every client, as the room's event would carry it.
  void Relay() {
    // Events go to both clients, the one that raised them included. They are moved out of the
    // queue first, so an event raised while these are handed out waits for the next call and does
    // not change the list being walked.
    for (size_t from = 0; from < 2; ++from) {
      auto events = std::move(_clients[from].ui->pending);
      // A vector that was moved from is valid but its contents are unspecified, so it is emptied
      // explicitly.
      _clients[from].ui->pending.clear();
      for (auto& e : events)
        for (size_t i = 0; i < 2; ++i)
          In(*P(i).member, [&] { _clients[i].gc->CreateStageObject(e); });
    }
  }

  // Gives each limb that the local actor fires a one in three chance of a press. Does nothing
  // while the client has no local role.
  static void Press(Client& c) {
    MAR_Role* role = c.gc->GetLocalRole();
    if (!role) return;
    for (uint8_t limb = 0; limb < 4; ++limb) {
      // The ownership test comes first, so a limb of another actor uses up no random number.
      if (!role->IsLocalLimb(limb) || c.presses() % 3 != 0) continue;
      // Angle and power are drawn in separate statements to fix their order; as arguments of one
      // call they could be drawn either way round. The angle runs from 0 to 359 and the power from
      // 30 to 30 + 70 = 100.
      int angle = static_cast<int>(c.presses() % 360);
      int power = 30 + static_cast<int>(c.presses() % 71);
      c.gc->OnLimbArcPressed(limb, angle, power);
    }
  }

  std::vector<Client> _clients;
  MAR_RuleData _rule;
};

// The rules are played one after another in the same room, so the test also shows that a cleared
// round leaves nothing behind that upsets the next one.
TEST_P(MAR_StageBotRoundTest, AMinuteOnEachStageOfTwoPuppetsRunsWithoutAnError) {
  ErrorLines errors;
  SetUpClients(false);
  for (const MAR_RuleData& rule : Rules().list)
    if (rule.type != MAR_GameController::RuleTypeClimbDown) PlayRound(rule, 60);
  EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
}

TEST_P(MAR_StageBotRoundTest, AMinuteOfClimbDownOnOnePuppetRunsWithoutAnError) {
  // Listening begins before the clients are set up, so errors from loading and launching count
  // too.
  ErrorLines errors;
  SetUpClients(true);
  for (const MAR_RuleData& rule : Rules().list)
    if (rule.type == MAR_GameController::RuleTypeClimbDown) PlayRound(rule, 60);
  EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
}

// The tests run once for each backend listed, and the backend's name becomes part of the test's
// name.
INSTANTIATE_TEST_SUITE_P(Backends, MAR_StageBotRoundTest,
                         ::testing::Values(roomtest::Backend::InProcess),
                         [](const auto& info) { return roomtest::BackendName(info.param); });

}  // namespace
}  // namespace martial::testing
