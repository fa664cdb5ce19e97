/*
 * Checks the world assets that martial registers by name: the sound manager and the game
 * controller with its stage, colours, particles and camera. The main fixture silences the audio
 * device, registers the assets, builds the utility objects and then instantiates both assets, so
 * each test starts from a controller that already has a role and a rule. Sound is judged through
 * the volume the sound manager reports for an effect name, where -1 means that it is not playing.
 * The last test goes through the screens' static sound calls instead and sets up its own world.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/audio/AudioDevice.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig2D.h"
#include "engine/render/GradientSky.h"
#include "engine/render/WorldParticleSystem.h"
#include "frame/content/AssetManager.h"
#include "games/martial/MAR_Recorders.h"
#include "games/martial/core/MAR_DummyPlayerManager.h"
#include "games/martial/core/MAR_RoomProperties.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/objects/MAR_ObjectTemplates.h"
#include "games/martial/objects/MAR_PropBomb.h"
#include "games/martial/objects/MAR_WorldAssets.h"
#include "games/martial/screens/MAR_UIController.h"
#include "games/martial/sound/MAR_SoundManager.h"
#include "games/martial/world/MAR_GameController.h"
#include "games/martial/world/MAR_Puppet.h"
#include "games/martial/world/MAR_PuppetTemplate.h"
#include "games/martial/world/MAR_Stage.h"
#include "support/LoggedWorld.h"

namespace martial::testing {
namespace {

// Offline: the two assets as the loading and main states create them, and the local actor 1's
// own puppet.
struct MAR_WorldAssetsTest : LoggedWorld {
  RecordingMatchController ui;
  MAR_GameController* gc = nullptr;
  MAR_SoundManager* sound = nullptr;
  // Lives in the fixture because the controller is given its address, so it has to last as long as
  // the test body.
  MAR_RuleData rule;

  void SetUp() override {
    engine::audio::AudioDevice::Instance().ForceSilent(true);
    MAR_WorldAssets::Register();
    auto* util = engine::GameObject::Create("MAR_Util");
    util->AddComponent<MAR_Util>();
    util->AddComponent<MAR_DummyPlayerManager>();
    ui.table = util->AddComponent<MAR_RoomProperties>();
    sound = common::AssetManager::InstantiateByName(MAR_WorldAssets::SoundManager, nullptr)
                ->GetComponent<MAR_SoundManager>();
    gc = common::AssetManager::InstantiateByName(MAR_WorldAssets::GameController, nullptr)
             ->GetComponent<MAR_GameController>();
    // Role 0 belongs to team 1 and is steered by actor 1 alone.
    gc->AddRole(0, 1, {1});
    rule.type = MAR_GameController::RuleTypeGetStars;
    gc->currentRuleData = &rule;
    Step();
  }
  // The audio device is one instance for the whole process, so the silent mode has to be undone or
  // it would carry over into later tests.
  void TearDown() override { engine::audio::AudioDevice::Instance().ForceSilent(false); }

  // Builds a puppet under the stage's content and places it before Init runs. The caller then
  // expects the controller's myPuppet to be set.
  MAR_Puppet* OwnPuppet(engine::Vec2 at) {
    auto* go = MAR_PuppetTemplate::Build(gc->stage->content.Get());
    go->transform().SetPosition({at.x, at.y, 0});
    auto* puppet = go->GetComponent<MAR_Puppet>();
    puppet->Init({int32_t(0), int32_t(0), int32_t(0), int32_t(0), uint8_t(0)});
    return puppet;
  }
};

TEST_F(MAR_WorldAssetsTest, TheControllerAssetCarriesItsStageColoursAndEveryParticle) {
  ASSERT_TRUE(gc->stage);
  EXPECT_TRUE(gc->stage->content);
  EXPECT_EQ(gc->teamColorList.size(), 5u);
  EXPECT_NE(gc->GetTeamColor(1), gc->GetTeamColor(2));
  EXPECT_GT(gc->GetGradationCount(), 0);
  ASSERT_EQ(gc->particlePrefabList.size(), 11u);
  for (int id = MAR_GameController::ParticleId::Click; id <= MAR_GameController::ParticleId::VS;
       ++id) {
    // Both ends of the id range are included. The null check is fatal because the next line
    // dereferences the particle.
    engine::GameObject* p = gc->InstantiateParticle(id);
    ASSERT_NE(p, nullptr) << id;
    EXPECT_NE(p->GetComponent<engine::render::WorldParticleSystem>(), nullptr) << id;
  }
  EXPECT_EQ(gc->InstantiateParticle(MAR_GameController::ParticleId::None), nullptr);
  // One-shot bursts clear themselves away; the twinkle loops until its owner removes it.
  Step(60);
  // Counts the controller's direct children that still carry a particle system, adding one for
  // each match.
  int left = 0;
  for (engine::GameObject* child : gc->gameObject()->Children())
    left += child->GetComponent<engine::render::WorldParticleSystem>() != nullptr;
  EXPECT_EQ(left, 1);
}

// The scene's other cameras draw the screens and the backdrop: a world that took the first camera
// it found drew nothing in the player.
TEST_F(MAR_WorldAssetsTest, TheControllerAssetBringsTheWorldsOwnCameraWithItsSkyAndRig) {
  ASSERT_TRUE(gc->cameraRig);
  ASSERT_TRUE(gc->gradationMaterial);
  engine::GameObject* cam = gc->cameraRig->gameObject();
  EXPECT_EQ(gc->gradationMaterial->gameObject(), cam);
  EXPECT_NE(cam->GetComponent<engine::render::Camera>(), nullptr);
  EXPECT_EQ(cam->Parent(), gc->gameObject());
}

TEST_F(MAR_WorldAssetsTest, PositionalSoundsAreHeardFromTheOwnPuppetAndNotOnAFrozenStage) {
  // Without an own puppet nothing plays.
  gc->Play2DSE("Se_Hit1", {0, 0}, 1, 1);
  EXPECT_EQ(sound->GetPlayingSEVolumeScale("Se_Hit1"), -1);
  OwnPuppet({0, 0});
  ASSERT_TRUE(gc->myPuppet);
  // The expected volumes fit 1 - distance / 20: 15 units give 0.25, 5 units give 0.75, and 20
  // units give 0, which counts as not played.
  gc->Play2DSE("Se_Hit1", {15, 0}, 1, 1);
  EXPECT_FLOAT_EQ(sound->GetPlayingSEVolumeScale("Se_Hit1"), 0.25f);
  gc->Play2DSE("Se_Hit1", {0, 5}, 1, 1);
  EXPECT_FLOAT_EQ(sound->GetPlayingSEVolumeScale("Se_Hit1"), 0.75f);
  gc->Play2DSE("Se_Star", {20, 0}, 1, 1);
  EXPECT_EQ(sound->GetPlayingSEVolumeScale("Se_Star"), -1);
  // One unit away would be well within hearing, so only the freeze can explain the -1. Se_Star has
  // not sounded before, whereas Se_Hit1 could still report its earlier 0.75.
  gc->stage->SetFreeze(true);
  gc->Play2DSE("Se_Star", {1, 0}, 1, 1);
  EXPECT_EQ(sound->GetPlayingSEVolumeScale("Se_Star"), -1);
}

TEST_F(MAR_WorldAssetsTest, ABurningFuseSoundsUntilTheBlastWhichSoundsInItsPlace) {
  auto* bomb = MAR_Util::Instance()->Instantiate<MAR_PropBomb>(MAR_ObjectTemplates::PropBomb,
                                                               gc->stage->content.Get(), {0, 0});
  ASSERT_NE(bomb, nullptr);
  bomb->SetIsKinematic(false);
  bomb->Reset(0);
  // The fuse must still burn after 30 steps and have blown by 95. Any volume from 0 up passes, as
  // only -1 means silence.
  Step(30);
  EXPECT_GE(sound->GetPlayingSEVolumeScale("Se_Ignition"), 0);
  EXPECT_EQ(sound->GetPlayingSEVolumeScale("Se_Explosion"), -1);
  Step(65);
  EXPECT_FALSE(bomb->IsCollisionEnabled());
  EXPECT_EQ(sound->GetPlayingSEVolumeScale("Se_Ignition"), -1);
  EXPECT_GE(sound->GetPlayingSEVolumeScale("Se_Explosion"), 0);
}

struct MAR_SoundHooksTest : LoggedWorld {};

TEST_F(MAR_SoundHooksTest, TheScreensPlainEffectsReachTheSoundManager) {
  engine::audio::AudioDevice::Instance().ForceSilent(true);
  MAR_WorldAssets::Register();
  MAR_UIController::Build(nullptr);
  Step();
  auto* sound = common::AssetManager::InstantiateByName(MAR_WorldAssets::SoundManager, nullptr)
                    ->GetComponent<MAR_SoundManager>();
  MAR_UIController::PlaySE("Se_Click");
  // A plain effect has no position, so it plays at full volume.
  EXPECT_FLOAT_EQ(sound->GetPlayingSEVolumeScale("Se_Click"), 1);
  MAR_UIController::StopSE("Se_Click");
  EXPECT_EQ(sound->GetPlayingSEVolumeScale("Se_Click"), -1);
  // This fixture has no TearDown, so the test restores the device itself; the checks above are
  // non-fatal and let it get here.
  engine::audio::AudioDevice::Instance().ForceSilent(false);
}

}  // namespace
}  // namespace martial::testing
