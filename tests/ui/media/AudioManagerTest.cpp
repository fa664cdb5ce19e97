#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "frame/content/AssetManager.h"
#include "frame/scenes/MySceneManager.h"
#include "platform/device/FakeWebView.h"
#include "tests/ui/media/MediaTestWorld.h"
#include "ui/audio/AudioEmptyPlayer.h"
#include "ui/audio/AudioManager.h"
#include "ui/audio/AudioSimplePlayer.h"
#include "ui/audio/AudioWebViewPlayer.h"
#include "ui/audio/MediaManagers.h"

using common::AudioManager;
using common::AudioPlayerType;
using common::AudioSimplePlayer;
using engine::audio::AudioClip;
using engine::audio::AudioDevice;

namespace {

// The manager as "ManagerScene" holds it, with the simple player selected and generated clips
// registered; the device is the silent stand-in, whose sources keep time by the manual clock.
struct AudioManagerTest : MediaTestWorld {
  engine::GameObject* root = engine::GameObject::Create("ManagerRoot");
  AudioManager* manager = nullptr;
  AudioSimplePlayer* simple = nullptr;

  AudioManagerTest() {
    AudioDevice::Instance().ForceSilent(true);
    AddMediaManagers(root);
    manager = AudioManager::Instance();
    simple = manager->gameObject()->GetComponent<AudioSimplePlayer>();
  }
  ~AudioManagerTest() override { AudioDevice::Instance().ForceSilent(false); }

  void SelectSimple(std::vector<std::pair<std::string, double>> clips) {
    manager->Init(AudioPlayerType::Simple);
    std::vector<engine::audio::AudioClipPtr> list;
    for (auto& [name, seconds] : clips)
      list.push_back(AudioClip::GenerateTone(440, static_cast<float>(seconds), 0.5f,
                                             engine::audio::Waveform::Sine, name));
    manager->SetAudioAssetsToSimplePlayer(list);
  }
  float BgmVolume() const { return simple->bgmChannel->volume; }
};

TEST_F(AudioManagerTest, DoesNothingBeforeInitAndSelectsOnePlayerPerType) {
  EXPECT_EQ(manager->PlaySfx("quiz_input"), -1);
  EXPECT_FALSE(manager->IsPlayingBgm("bgm"));
  manager->PlayBgm("bgm");
  manager->FadeBgm(100);
  EXPECT_EQ(manager->Player(), nullptr);

  auto views = std::make_shared<platform::FakeWebViewFactory>();
  platform::DeviceServices::Of(world).SetWebViews(views);
  struct Case {
    AudioPlayerType type;
    bool simple, web, empty;
  };
  for (Case c : {Case{AudioPlayerType::Simple, true, false, false},
                 Case{AudioPlayerType::WebView, false, true, false},
                 Case{AudioPlayerType::None, false, false, true},
                 Case{static_cast<AudioPlayerType>(7), false, false, true}}) {
    manager->Init(c.type);
    EXPECT_EQ(manager->Type(), c.type);
    EXPECT_EQ(dynamic_cast<AudioSimplePlayer*>(manager->Player()) != nullptr, c.simple);
    EXPECT_EQ(dynamic_cast<common::AudioWebViewPlayer*>(manager->Player()) != nullptr, c.web);
    EXPECT_EQ(dynamic_cast<common::AudioEmptyPlayer*>(manager->Player()) != nullptr, c.empty);
  }
  // The empty player plays nothing and reports channel 0, as the base does.
  EXPECT_EQ(manager->PlaySfx("quiz_input"), 0);
  EXPECT_FALSE(manager->IsPlayingBgm("bgm"));
}

TEST_F(AudioManagerTest, OnlyTheFirstInitOfTheProcessLeavesTheAudioOutputAlone) {
  AudioManager::ResetBootCounterForTest();
  manager->Init(AudioPlayerType::Simple);
  EXPECT_TRUE(Logged("_bootCounter is 0, so no AudioSettings Reset"));
  EXPECT_FALSE(Logged("AudioSettings Reset Success"));
  const uint64_t generation = AudioDevice::Instance().Generation();
  manager->Init(AudioPlayerType::Simple);
  EXPECT_TRUE(Logged("AudioSettings Reset Success"));
  EXPECT_GT(AudioDevice::Instance().Generation(), generation);
  EXPECT_EQ(AudioManager::BootCounter(), 2);
}

TEST_F(AudioManagerTest, AFourthEffectTakesTheFirstFinishedChannelElseTheOldest) {
  SelectSimple({{"long", 5.0}, {"short", 0.1}});
  EXPECT_EQ(manager->PlaySfx("short"), 0);
  EXPECT_EQ(manager->PlaySfx("long"), 1);
  EXPECT_EQ(manager->PlaySfx("long"), 2);
  Step(6);  // the short one has ended
  EXPECT_FALSE(simple->sfxChannels[0]->isPlaying());
  EXPECT_EQ(manager->PlaySfx("long"), 0);
  EXPECT_EQ(simple->activeSfxChannels, (std::vector<int>{1, 2, 0}));
  // All three busy: the oldest start is cut off.
  EXPECT_EQ(manager->PlaySfx("long"), 1);
  EXPECT_EQ(simple->activeSfxChannels, (std::vector<int>{2, 0, 1}));
  // A stopped channel is free again, though it stays listed.
  manager->StopSfx(0);
  EXPECT_EQ(manager->PlaySfx("long"), 0);
  manager->StopSfx(-1);  // an effect that did not play
  manager->StopSfx(3);
  EXPECT_EQ(manager->PlaySfx("missing"), -1);
  simple->SetSfxEnable(false);
  EXPECT_EQ(manager->PlaySfx("long"), -1);
}

TEST_F(AudioManagerTest, EffectsStartWithTheirVolumePitchAndOffset) {
  SelectSimple({{"swing", 1.0}});
  manager->SetDefaultSfxVolume(0.6f);
  int ch = manager->PlaySfx("swing", -1, 1.5f, 0.2f);
  ASSERT_EQ(ch, 0);
  EXPECT_FLOAT_EQ(simple->sfxChannels[0]->volume, 0.6f);
  EXPECT_FLOAT_EQ(simple->sfxChannels[0]->pitch, 1.5f);
  EXPECT_NEAR(simple->sfxChannels[0]->time(), 0.2, 1e-6);
  // Only exactly -1 means the default.
  ch = manager->PlaySfx("swing", -0.5f, 1, 0);
  EXPECT_FLOAT_EQ(simple->sfxChannels[ch]->volume, 0.0f);
  ch = manager->PlaySfx("swing", 0.3f, 1, 0);
  EXPECT_FLOAT_EQ(simple->sfxChannels[ch]->volume, 0.3f);
}

TEST_F(AudioManagerTest, MusicRules) {
  SelectSimple({{"bgm_a", 10.0}, {"bgm_b", 10.0}});
  manager->PlayBgm("bgm_a", true, -0.5f, 0);  // any negative volume: the default
  EXPECT_TRUE(manager->IsPlayingBgm("bgm_a"));
  EXPECT_FLOAT_EQ(BgmVolume(), 1.0f);
  EXPECT_TRUE(simple->bgmChannel->loop);

  // The same track again keeps playing from where it is, at its volume.
  Step(15);
  manager->SetBgmVolume(0.4f);
  const double position = simple->bgmChannel->time();
  EXPECT_GT(position, 0.4);
  manager->PlayBgm("bgm_a", false, 1, 0);
  EXPECT_NEAR(simple->bgmChannel->time(), position, 1e-9);
  EXPECT_FLOAT_EQ(BgmVolume(), 0.4f);
  EXPECT_TRUE(simple->bgmChannel->loop);

  // An unregistered name stops the music and plays nothing.
  manager->PlayBgm("nothing");
  EXPECT_FALSE(manager->IsPlayingBgm("bgm_a"));
  EXPECT_FALSE(simple->bgmChannel->isPlaying());

  // Switched off, a track plays silently; on again brings the default volume.
  simple->SetBgmEnable(false);
  manager->PlayBgm("bgm_b");
  EXPECT_TRUE(manager->IsPlayingBgm("bgm_b"));
  EXPECT_FLOAT_EQ(BgmVolume(), 0.0f);
  simple->SetBgmEnable(true);
  EXPECT_FLOAT_EQ(BgmVolume(), 1.0f);

  // A delayed start counts as playing and then runs.
  manager->StopBgm();
  manager->SetDefaultBgmVolume(0.8f);
  EXPECT_FLOAT_EQ(BgmVolume(), 1.0f);  // the current volume is kept
  manager->PlayBgm("bgm_a", false, -1, 0.5f);
  EXPECT_FLOAT_EQ(BgmVolume(), 0.8f);
  EXPECT_TRUE(manager->IsPlayingBgm("bgm_a"));
  EXPECT_DOUBLE_EQ(simple->bgmChannel->time(), 0);
  Step(30);
  EXPECT_GT(simple->bgmChannel->time(), 0.3);
  manager->ResetBgmVolume();
  EXPECT_FLOAT_EQ(BgmVolume(), 0.8f);
  manager->StopAll();
  EXPECT_FALSE(simple->bgmChannel->isPlaying());
}

TEST_F(AudioManagerTest, AFadeIsLinearOverItsLengthThenStopsAndRestoresTheDefault) {
  SelectSimple({{"bgm_a", 10.0}, {"bgm_b", 10.0}});
  manager->PlayBgm("bgm_a");
  Step();
  manager->FadeBgm(1000);
  // The first step runs at once with the last frame's time.
  EXPECT_NEAR(BgmVolume(), 1 - kFrame, 1e-4);
  Step(14);
  EXPECT_NEAR(BgmVolume(), 0.5f, 1e-3);
  EXPECT_TRUE(manager->IsPlayingBgm("bgm_a"));
  Step(15);
  EXPECT_FLOAT_EQ(BgmVolume(), 0.0f);
  EXPECT_TRUE(manager->IsPlayingBgm("bgm_a"));
  Step();
  EXPECT_FALSE(simple->bgmChannel->isPlaying());
  EXPECT_FLOAT_EQ(BgmVolume(), 1.0f);

  // Nothing playing: a fade does nothing, a fade into plays at once.
  manager->SetBgmVolume(0.3f);
  manager->FadeBgm(500);
  EXPECT_FLOAT_EQ(BgmVolume(), 0.3f);
  manager->FadeBgmInto("bgm_b", 500, 0.2f, false);
  EXPECT_TRUE(manager->IsPlayingBgm("bgm_b"));
  EXPECT_FLOAT_EQ(BgmVolume(), 1.0f);
  EXPECT_TRUE(simple->bgmChannel->loop);

  // Playing: the next track starts after the fade with the given volume and loop.
  manager->FadeBgmInto("bgm_a", 200, 0.7f, false);
  Step(4);  // a sixth of the volume a frame
  EXPECT_TRUE(manager->IsPlayingBgm("bgm_b"));
  EXPECT_NEAR(BgmVolume(), 1.0f / 6, 1e-3);
  ASSERT_TRUE(StepUntil([&] { return manager->IsPlayingBgm("bgm_a"); }, 3));
  EXPECT_FLOAT_EQ(BgmVolume(), 0.7f);
  EXPECT_FALSE(simple->bgmChannel->loop);
}

TEST_F(AudioManagerTest, AFadeOfNoLengthSilencesAtOnceAndStopsOnTheNextFrame) {
  SelectSimple({{"bgm_a", 10.0}});
  manager->PlayBgm("bgm_a");
  manager->FadeBgm(0);
  EXPECT_FLOAT_EQ(BgmVolume(), 0.0f);
  EXPECT_TRUE(manager->IsPlayingBgm("bgm_a"));
  Step();
  EXPECT_FALSE(simple->bgmChannel->isPlaying());
  EXPECT_FLOAT_EQ(BgmVolume(), 1.0f);

  // Music switched off sits at volume 0: a fade stops it within the call.
  simple->SetBgmEnable(false);
  manager->PlayBgm("bgm_a");
  manager->FadeBgm(1000);
  EXPECT_FALSE(simple->bgmChannel->isPlaying());
  EXPECT_FLOAT_EQ(BgmVolume(), 1.0f);
}

TEST_F(AudioManagerTest, SceneMusicArrivesThroughTheSceneManager) {
  root->AddComponent<MySceneManager>();
  Step();  // the audio manager connects at its start when the scene manager came later
  SelectSimple({{"title_bgm", 10.0}});
  MySceneManager::Instance()->PlayBgmListener().Invoke("title_bgm", true, -1.0f, 0.0f);
  EXPECT_TRUE(manager->IsPlayingBgm("title_bgm"));
}

TEST_F(AudioManagerTest, TheWebViewPlayerDrivesItsHiddenPageWithEscapedNames) {
  auto views = std::make_shared<platform::FakeWebViewFactory>();
  platform::DeviceServices::Of(world).SetWebViews(views);
  manager->Init(AudioPlayerType::WebView);
  ASSERT_EQ(views->Views().size(), 1u);
  const auto& page = *views->Views()[0];
  ASSERT_GE(page.actions.size(), 4u);
  EXPECT_EQ(page.actions[0], "init");
  EXPECT_TRUE(page.lastUrl.starts_with("file://"));
  EXPECT_TRUE(page.lastUrl.ends_with("/StreamingAssets/audioplayer.html"));
  EXPECT_FALSE(page.visible);
  EXPECT_EQ(page.actions.back(), "margins 0 0 0 0");
  EXPECT_FALSE(page.options.transparent);
  EXPECT_EQ(page.options.userAgent, "");

  EXPECT_EQ(manager->PlaySfx("quiz_input", 0.2f, 2, 1), 0);
  manager->PlayBgm("title");
  manager->SetWebViewPlayerBaseURL("https://cdn.example/sounds/");
  manager->PlaySfx("x');alert('1");
  EXPECT_EQ(page.actions[page.actions.size() - 4], "js playSfx('quiz_input')");
  EXPECT_EQ(page.actions[page.actions.size() - 3], "js playBgm('title')");
  EXPECT_EQ(page.actions[page.actions.size() - 2], "js setBaseUrl('https://cdn.example/sounds/')");
  EXPECT_EQ(page.actions.back(), "js playSfx('x\\');alert(\\'1')");

  page.PageMessage("ready");
  page.PageError("no file");
  EXPECT_TRUE(Logged("CallFromJS[ready]"));
  EXPECT_TRUE(Logged("CallOnError[no file]"));
  // Clips go to the simple player only.
  manager->SetAudioAssetsToSimplePlayer({AudioClip::Silent(1, "a")});
  EXPECT_TRUE(simple->LoadedAudioClips.empty());
}

// The buzzer quiz's own sounds, loaded from the package by label and played on SDL's dummy
// audio driver (the real mixer when it opens).
TEST_F(AudioManagerTest, TheQuizSoundsLoadByLabelAndPlayOnTheDummyDriver) {
  AudioDevice::Instance().ForceSilent(false);
  auto* assets = root->AddComponent<common::AssetManager>();
  bool loaded = false;
  assets->LoadAssetByLabel<AudioClip>("BQSounds", [&] { loaded = true; });
  ASSERT_TRUE(StepUntil([&] { return loaded; }));
  auto clips = assets->GetAssetsByLabel<AudioClip>("BQSounds");
  ASSERT_TRUE(clips);
  ASSERT_EQ(clips->size(), 5u);
  manager->Init(AudioPlayerType::Simple);
  manager->SetAudioAssetsToSimplePlayer(*clips);
  for (const char* name :
       {"quiz_question", "quiz_answer", "quiz_input", "quiz_correct", "quiz_incorrect"})
    EXPECT_EQ(simple->LoadedAudioClips.count(name), 1u) << name;
  EXPECT_EQ(manager->PlaySfx("quiz_correct"), 0);
  EXPECT_TRUE(simple->sfxChannels[0]->isPlaying());
  EXPECT_GT(AudioDevice::Instance().VoiceCount(), 0u);
  ASSERT_TRUE(StepUntil([&] { return !simple->sfxChannels[0]->isPlaying(); }, 60));
}

}  // namespace
