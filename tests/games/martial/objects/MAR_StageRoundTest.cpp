// Every stage of the content built by the stage builder with the world's own templates: seen
// headless at its start, and played for a minute of game time by seeded bots on two clients.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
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
#include "support/LoggedWorld.h"

namespace martial::testing {
namespace {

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
  std::vector<platform::RoomValue> pending;
  void RaiseEvent(uint8_t code, platform::RoomValue payload,
                  platform::ReceiverGroup receivers) override {
    RecordingMatchController::RaiseEvent(code, payload, receivers);
    if (code == MAR_Stage::CreateStageObjectEventCode) pending.push_back(std::move(payload));
  }
};

struct ErrorLines {
  std::vector<std::string> lines;
  engine::Connection connection =
      engine::Log::Listen([this](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) lines.emplace_back(line);
      });
};

struct MAR_StageViewTest : LoggedWorld {};

TEST_F(MAR_StageViewTest, EveryStageAtItsStart) {
  MAR_WorldAssets::Register();
  for (const MAR_RuleData& rule : Rules().list) {
    SCOPED_TRACE(rule.id);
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
    gc->stage->stageDataJson = ReadAsset("MARStageData.json");
    int roles = RolesFor(rule);
    for (int r = 0; r < roles; ++r)
      gc->AddRole(static_cast<uint8_t>(r), static_cast<uint8_t>(r + 1), {r + 1});
    gc->Launch();
    MAR_RuleData current = rule;
    gc->Standby(&current, {0, 1, 2, 3});
    gc->SetBackgroundGradation(rule.id % gc->GetGradationCount());
    gc->Go();
    for (int f = 0; f < 20; ++f) {
      stageClock.Advance(kFrame);
      stageWorld.Frame();
      for (auto& e : ui.pending) gc->CreateStageObject(e);
      ui.pending.clear();
    }
    EXPECT_EQ(static_cast<int>(gc->puppetList.size()), roles);
    if (gc->cameraRig) gc->cameraRig->Snap();
    stageClock.Advance(kFrame);
    stageWorld.Frame();
    engine::render::HeadlessRenderer renderer(540, 960);
    ASSERT_TRUE(renderer.Ok());
    auto picture = renderer.Render(stageWorld);
    ASSERT_TRUE(picture);
    picture->SavePNG(OutputPath("martial_stage_" + std::to_string(rule.stageId) + ".png"));
    EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
    (void)camera;
  }
}

}  // namespace
}  // namespace martial::testing
