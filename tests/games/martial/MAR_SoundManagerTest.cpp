// Martial's sound manager: pooled effect sources, positional effects, music and mixer levels.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/audio/AudioDevice.h"
#include "games/martial/sound/MAR_SoundBank.h"
#include "games/martial/sound/MAR_SoundManager.h"
#include "support/LoggedWorld.h"

namespace martial {
namespace {

using engine::audio::AudioSource;

// The tests play effects and music on one manager, move time on with Step, and read the outcome
// from its audio sources, its mixer and the audio device. An expected source volume is the sound's
// volume in the table times a scale given by the caller or by distance. The device and the time
// scale are shared by the whole process, so whatever a test changes there has to be put back.
struct MAR_SoundManagerTest : LoggedWorld {
  MAR_SoundManager* manager = nullptr;

  MAR_SoundManagerTest() {
    // Silence is forced before the manager exists and lifted again in the destructor, because the
    // device outlives the fixture.
    engine::audio::AudioDevice::Instance().ForceSilent(true);
    manager = engine::GameObject::Create("MAR_SoundManager")->AddComponent<MAR_SoundManager>();
  }
  ~MAR_SoundManagerTest() override { engine::audio::AudioDevice::Instance().ForceSilent(false); }

  float TableVolume(const std::string& name) const {
    for (const MAR_Sound& s : manager->seList)
      if (s.Name() == name) return s.volume;
    // A missing name gives -1, so a check for a volume above zero also proves that the sound is in
    // the table.
    return -1;
  }
  int Playing() const {
    int n = 0;
    for (const auto& s : manager->SESources()) n += s && s->isPlaying();
    return n;
  }
  float Db(const std::string& parameter) const {
    // The start value 1 is a level no test accepts, so a parameter that leaves it untouched cannot
    // pass.
    float db = 1;
    manager->mixer->GetFloat(parameter, db);
    return db;
  }
};

TEST_F(MAR_SoundManagerTest, EveryEffectTheGamePlaysIsInTheTable) {
  for (const char* name :
       {"Se_Swish",      "Se_Spike",     "Se_Hit1",  "Se_Hit2",    "Se_Hit3",     "Se_Star",
        "Se_Add",        "Se_Warp",      "Se_Dead",  "Se_Respawn", "Se_Ignition", "Se_Explosion",
        "Se_Tap",        "Se_CountDown", "Se_Go",    "Se_Whistle", "Se_Finish",   "Se_Check",
        "Se_SwishHeavy", "Se_SwishLong", "Se_Fixed", "Se_Boom",    "Se_Elec",     "Se_Refresh",
        "Se_Shine",      "Se_Click",     "Se_Logo"}) {
    EXPECT_GT(TableVolume(name), 0) << name;
  }
  for (const MAR_Sound& s : MAR_SoundBank::Effects()) {
    // Stops at the first effect without sample data, because the next line reads the clip's
    // length.
    ASSERT_TRUE(s.audioClip && s.audioClip->HasData()) << s.Name();
    EXPECT_GT(s.audioClip->length(), 0.02) << s.Name();
  }
}

TEST_F(MAR_SoundManagerTest, PositionalHitsKeepTheLouderCopy) {
  // The expected scale falls in a straight line to zero at distance 20: 5 away gives 1 - 5/20 =
  // 0.75, and 15 away gives 0.25.
  const float table = TableVolume("Se_Hit1");
  // Nearer first: the farther copy is dropped while the louder one plays.
  manager->Play2DSE("Se_Hit1", {5, 0}, 1, 1, engine::Vec2{0, 0});
  manager->Play2DSE("Se_Hit1", {0, 15}, 1, 1, engine::Vec2{0, 0});
  ASSERT_EQ(manager->SESources().size(), 1u);
  EXPECT_NEAR(manager->SESources()[0]->volume, table * 0.75f, 1e-5);
  // The scale is reported without the table volume.
  EXPECT_NEAR(manager->GetPlayingSEVolumeScale("Se_Hit1"), 0.75f, 1e-5);

  // Farther first: the nearer one restarts the clip louder on the same source.
  manager->Clear();
  Step();
  manager->Play2DSE("Se_Hit1", {15, 0}, 1, 1, engine::Vec2{0, 0});
  // Moves the clip past its start, so that the restart can be seen as the time returning to 0.
  Step();
  AudioSource* source = manager->SESources()[0].Get();
  EXPECT_NEAR(source->volume, table * 0.25f, 1e-5);
  EXPECT_GT(source->time(), 0);
  manager->Play2DSE("Se_Hit1", {5, 0}, 1, 1, engine::Vec2{0, 0});
  EXPECT_EQ(manager->SESources().size(), 1u);
  EXPECT_NEAR(source->volume, table * 0.75f, 1e-5);
  EXPECT_EQ(source->time(), 0);

  // At the edge of hearing, or with no own puppet, nothing plays.
  manager->Clear();
  manager->Play2DSE("Se_Hit2", {0, 20}, 1, 1, engine::Vec2{0, 0});
  manager->Play2DSE("Se_Hit2", {0, 1}, 1, 1, std::nullopt);
  EXPECT_TRUE(manager->SESources().empty());
  // A sound that is not playing and a name that does not exist both report -1.
  EXPECT_EQ(manager->GetPlayingSEVolumeScale("Se_Hit2"), -1);
  EXPECT_EQ(manager->GetPlayingSEVolumeScale("Se_Nothing"), -1);
}

TEST_F(MAR_SoundManagerTest, OnceRunsOnForceRestartsAndIdleSourcesAreReused) {
  manager->PlaySE("Se_Ignition", 1, MAR_SoundManager::PlayModeOnce, true);
  Step(3);
  AudioSource* fuse = manager->SESources()[0].Get();
  double t = fuse->time();
  ASSERT_GT(t, 0);
  // In this mode a call for a running clip keeps its position but still applies the new pitch and
  // volume.
  manager->PlaySE("Se_Ignition", 1.5f, MAR_SoundManager::PlayModeOnce, true, 0.5f);
  EXPECT_DOUBLE_EQ(fuse->time(), t);
  EXPECT_FLOAT_EQ(fuse->pitch, 1.5f);
  EXPECT_NEAR(fuse->volume, TableVolume("Se_Ignition") * 0.5f, 1e-5);
  manager->PlaySE("Se_Ignition", 1, MAR_SoundManager::PlayModeForce, true);
  EXPECT_EQ(fuse->time(), 0);
  EXPECT_TRUE(fuse->isPlaying());

  // Another clip takes a second source; once both are idle, rapid repeats reuse them.
  manager->PlaySE("Se_Tap");
  EXPECT_EQ(manager->SESources().size(), 2u);
  manager->StopSE("Se_Ignition");
  // Stopping a sound that is not playing changes nothing: the one source still counted is Se_Tap.
  manager->StopSE("Se_NotPlaying");
  EXPECT_EQ(Playing(), 1);
  Step(10);
  // Twenty calls without a step between them alternate two clips, and each clip keeps to one
  // source instead of adding more.
  for (int i = 0; i < 20; ++i) manager->PlaySE(i % 2 ? "Se_Hit1" : "Se_Hit2");
  EXPECT_EQ(manager->SESources().size(), 2u);
  // An unknown name takes no source.
  manager->PlaySE("Se_Unknown");
  EXPECT_EQ(manager->SESources().size(), 2u);

  manager->Clear();
  Step();
  EXPECT_TRUE(manager->SESources().empty());
  // The components must be gone from the game object as well as from the manager's list.
  EXPECT_TRUE(manager->gameObject()->GetComponents<AudioSource>().empty());
}

TEST_F(MAR_SoundManagerTest, MusicFadesAndTheSameMusicChangesNothing) {
  manager->PlayBGM("Bgm_Main", true, 1, 1);
  AudioSource* music = manager->BGMSources()[0].Get();
  // With a fade the music starts at volume 0; the 45 steps below outlast the fade and end at the
  // full 0.4.
  EXPECT_EQ(music->volume, 0);
  Step(45);
  EXPECT_NEAR(music->volume, 0.4f, 1e-4);
  // A scale of 0.1 would give 0.04, but music that is already playing ignores the new settings.
  manager->PlayBGM("Bgm_Main", true, 0, 0.1f);
  EXPECT_NEAR(music->volume, 0.4f, 1e-4);
  EXPECT_EQ(manager->BGMSources().size(), 1u);
  manager->StopBGM(0.5f);
  Step(30);
  EXPECT_FALSE(music->isPlaying());
  // Once stopped, the same music can start again. Without a fade the volume is there at once, 0.4
  // * 0.5 = 0.2, and the old source serves again or is replaced, never doubled.
  manager->PlayBGM("Bgm_Main", false, 0, 0.5f);
  EXPECT_EQ(manager->BGMSources().size(), 1u);
  EXPECT_NEAR(music->volume, 0.2f, 1e-5);
}

TEST_F(MAR_SoundManagerTest, VolumeStepsSetTheMixerAndTweenOnUnscaledTime) {
  // Each step below 5 lowers the level by 8 dB, so step 3 gives (3 - 5) * 8 = -16. Zero and
  // negative steps give -80, and steps above 5 stay at 0.
  struct Case {
    int step;
    float db;
  } cases[] = {{0, -80}, {-1, -80}, {1, -32}, {3, -16}, {5, 0}, {7, 0}};
  for (const Case& c : cases) {
    manager->SetSEVolume(c.step, 0);
    EXPECT_FLOAT_EQ(Db("SEVolume"), c.db) << c.step;
  }
  manager->SetBGMVolume(2, 0);
  EXPECT_FLOAT_EQ(Db("BGMVolume"), -24);
  // The effects level is still 0 from the last case, so setting the music level left it alone.
  EXPECT_FLOAT_EQ(Db("SEVolume"), 0);

  // A fade runs while the game is paused; a new level kills the running fade.
  engine::Time::SetTimeScale(0);
  manager->SetMasterVolume(0, 1);
  Step(16);
  float mid = Db("MasterVolume");
  EXPECT_LT(mid, 0);
  EXPECT_GT(mid, -80);
  // Setting the music level also ends the master fade, which stays at mid through the next 30
  // steps.
  manager->SetBGMVolume(5, 0);
  Step(30);
  EXPECT_FLOAT_EQ(Db("MasterVolume"), mid);
  manager->SetMasterVolume(1, 0.5f);
  Step(30);
  EXPECT_FLOAT_EQ(Db("MasterVolume"), -32);
  // Time scale is global and would otherwise stay at zero for later tests. The checks above are
  // EXPECTs, so a failed one still gets here.
  engine::Time::SetTimeScale(1);
}

TEST_F(MAR_SoundManagerTest, OnlyALaterInitResetsTheOutput) {
  // The counter is static, so it is set back to make the next Init the first one whatever ran
  // before.
  MAR_SoundManager::ResetBootCounterForTest();
  uint64_t generation = engine::audio::AudioDevice::Instance().Generation();
  int completed = 0;
  manager->Init([&] { ++completed; });
  EXPECT_TRUE(Logged("_bootCounter is 0, so no AudioSettings Reset"));
  EXPECT_EQ(engine::audio::AudioDevice::Instance().Generation(), generation);
  manager->Init([&] { ++completed; });
  EXPECT_TRUE(Logged("AudioSettings Reset Success"));
  // A higher generation shows that the second Init really reset the device, beyond logging it.
  EXPECT_GT(engine::audio::AudioDevice::Instance().Generation(), generation);
  // No step comes between, so each callback has run by the time its Init returns, with or without
  // a reset.
  EXPECT_EQ(completed, 2);
  EXPECT_EQ(MAR_SoundManager::BootCounter(), 2);
}

}  // namespace
}  // namespace martial
