/*
 * Checks audio clips, mixer volumes, the audio device and the playing of sources. WAV and Ogg
 * input is built byte by byte here, so no sound files are needed. The AudioWorld tests run on both
 * the mixing and the silent backend, and time passes for them only through Step, an eighth of a
 * second per frame. The device is a single shared instance, so a test that silences or resets it
 * has to put it back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"

using namespace engine;
using namespace engine::audio;

namespace {
// Writes the low byte first, as WAV and Ogg both require: 0x1234 becomes 34 12.
void Put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v)), b.push_back(static_cast<uint8_t>(v >> 8));
}
// Low half first, so the whole value is little-endian: 44100, or 0xAC44, becomes 44 AC 00 00.
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, static_cast<uint16_t>(v)), Put16(b, static_cast<uint16_t>(v >> 16));
}
// A mono 16-bit WAV file.
std::vector<uint8_t> Wav(int rate, const std::vector<int16_t>& samples) {
  std::vector<uint8_t> b;
  auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
  // Two bytes for each sample: 11025 samples make 22050 bytes.
  uint32_t data = static_cast<uint32_t>(samples.size() * 2);
  // The RIFF size leaves out its own first eight bytes. The 36 is 4 for "WAVE", 24 for the format
  // chunk and 8 for the header of the data chunk.
  tag("RIFF"), Put32(b, 36 + data), tag("WAVE");
  // After the chunk size of 16 come encoding 1 (PCM), one channel, the sample rate, bytes per
  // second, bytes per sample frame and bits per sample. At 22050 Hz that is 44100 bytes per
  // second.
  tag("fmt "), Put32(b, 16), Put16(b, 1), Put16(b, 1), Put32(b, rate), Put32(b, rate * 2),
      Put16(b, 2), Put16(b, 16);
  tag("data"), Put32(b, data);
  for (int16_t s : samples) Put16(b, static_cast<uint16_t>(s));
  return b;
}
// An Ogg stream's pages as far as their headers go: the Vorbis identification page and a
// last page whose granule position is the stream's length in samples.
std::vector<uint8_t> OggHeaders(int rate, uint64_t granule) {
  std::vector<uint8_t> b;
  // Writes one page: a 28-byte header, then the body. The granule position takes eight bytes, low
  // half first; the checksum is left at 0. The body is a single segment whose length is one byte,
  // so it must stay below 255 bytes.
  auto page = [&](uint64_t pos, const std::vector<uint8_t>& body) {
    b.insert(b.end(), {'O', 'g', 'g', 'S', 0, 0});
    Put32(b, static_cast<uint32_t>(pos)), Put32(b, static_cast<uint32_t>(pos >> 32));
    Put32(b, 1), Put32(b, 0), Put32(b, 0);
    b.push_back(1), b.push_back(static_cast<uint8_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
  };
  // Packet type 1, the word "vorbis", a four-byte version of 0 and two channels; the sample rate
  // follows. The packet is then filled up with zeros to its full 30 bytes.
  std::vector<uint8_t> id = {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 2};
  Put32(id, rate);
  id.resize(30, 0);
  page(0, id);
  page(granule, std::vector<uint8_t>(20, 0));
  return b;
}

// Steps a world in frames of 1/8 s (exact in binary) and drives sources on both backends.
struct AudioWorld : ::testing::TestWithParam<bool> {
  // The order matters: the world refers to the clock and the scope to the world, and members are
  // destroyed in reverse, so each outlives what uses it.
  ManualClock clock;
  World world{clock, "audio"};
  World::Scope scope{world};
  // The parameter is true for the silent backend. TearDown lifts the setting again, because the
  // device outlives the test.
  void SetUp() override { AudioDevice::Instance().ForceSilent(GetParam()); }
  void TearDown() override { AudioDevice::Instance().ForceSilent(false); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      clock.Advance(0.125);
      world.Frame();
    }
  }
  AudioSource* Source(double seconds = 1.0) {
    auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
    s->clip = AudioClip::GenerateTone(440, static_cast<float>(seconds), 0.2f);
    return s;
  }
};
}  // namespace

TEST(AudioClip, GeneratedTonesHaveTheirLengthVolumeAndSoftEnds) {
  auto sine = AudioClip::GenerateTone(441, 0.5f, 0.25f);
  EXPECT_DOUBLE_EQ(sine->length(), 0.5);
  // samples() counts per channel, 0.5 * 44100 = 22050, while Data holds left and right in turn and
  // so has twice as many values.
  EXPECT_EQ(sine->samples(), 22050);
  ASSERT_EQ(sine->Data().size(), 44100u);
  int16_t peak = 0;
  for (int16_t s : sine->Data()) peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(s)));
  // A quarter of full scale is about 8192; the tolerance covers rounding and samples that miss the
  // exact crest.
  EXPECT_NEAR(peak, 0.25 * 32767, 40);
  EXPECT_EQ(sine->Data().front(), 0);
  EXPECT_EQ(sine->Data().back(), 0);
  auto square = AudioClip::GenerateTone(100, 0.1f, 0.5f, Waveform::Square);
  // Index 2 * 1000 is the left value of sample 1000. A period at 100 Hz is 441 samples, so this is
  // sample 118 of the third period, inside the high half of 220. Half of 32767 rounds to 16384.
  EXPECT_EQ(square->Data()[2 * 1000], 16384);  // mid first half-period, past the fade
  EXPECT_EQ(square->Data()[2 * 1000 + 1], 16384);
  // A negative length gives an empty clip, not a null one.
  EXPECT_EQ(AudioClip::GenerateTone(440, -1)->length(), 0);
}

TEST(AudioClip, WavFilesAreConvertedToStereoAt44100) {
  std::vector<int16_t> mono(11025, 1000);  // half a second at 22050 Hz
  auto clip = AudioClip::FromBytes(Wav(22050, mono), "beep");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name, "beep");
  EXPECT_NEAR(clip->length(), 0.5, 0.01);
  ASSERT_TRUE(clip->HasData());
  // Values 2000 and 2001 are the left and right of one sample, so the mono input must be in both
  // channels. The tolerance allows for resampling.
  EXPECT_NEAR(clip->Data()[2000], 1000, 50);
  EXPECT_NEAR(clip->Data()[2001], 1000, 50);
  EXPECT_EQ(AudioClip::FromBytes({1, 2, 3}), nullptr);
  auto broken = Wav(22050, mono);
  // Byte 20 is where the encoding stands: 12 bytes of RIFF header, then 8 of chunk header.
  std::memcpy(broken.data() + 20, "\x07\x00", 2);  // unknown encoding
  EXPECT_EQ(AudioClip::FromBytes(broken), nullptr);
  EXPECT_EQ(AudioClip::LoadFile("/nonexistent.wav"), nullptr);
}

TEST(AudioClip, OggLengthIsReadFromItsHeadersWhenNoDeviceCanDecode) {
  OggInfo info;
  ASSERT_TRUE(ReadOggInfo(OggHeaders(48000, 72000), info));
  EXPECT_EQ(info.sampleRate, 48000);
  EXPECT_EQ(info.channels, 2);
  // The last granule position divided by the rate: 72000 / 48000 = 1.5.
  EXPECT_DOUBLE_EQ(info.seconds, 1.5);
  EXPECT_FALSE(ReadOggInfo({'O', 'g', 'g', 'S'}, info));
  auto notVorbis = OggHeaders(48000, 100);
  // The page header is 28 bytes long, so this overwrites the packet type, the first byte of the
  // body.
  notVorbis[28] = 'x';
  EXPECT_FALSE(ReadOggInfo(notVorbis, info));

  AudioDevice::Instance().ForceSilent(true);
  auto clip = AudioClip::FromBytes(OggHeaders(44100, 44100 * 3), "music");
  // Restored before the ASSERT, which could otherwise leave the test early and the shared device
  // silent.
  AudioDevice::Instance().ForceSilent(false);
  ASSERT_NE(clip, nullptr);
  // The clip has a length but no samples: 132300 / 44100 gives the 3 seconds.
  EXPECT_FALSE(clip->HasData());
  EXPECT_DOUBLE_EQ(clip->length(), 3);
}

TEST(AudioMixer, ExposedVolumesAreDecibelsOnTheirGroups) {
  AudioMixer mixer;
  auto bgm = mixer.AddGroup("BGM");
  auto se = mixer.AddGroup("SE");
  mixer.ExposeVolume("MasterVolume", mixer.Master());
  mixer.ExposeVolume("BGMVolume", bgm);
  mixer.ExposeVolume("SEVolume", se);
  // Decibels are 20 * log10(gain), so -6.0206 is a gain of one half.
  EXPECT_TRUE(mixer.SetFloat("BGMVolume", -6.0206f));
  float db = 0;
  EXPECT_TRUE(mixer.GetFloat("BGMVolume", db));
  EXPECT_FLOAT_EQ(db, -6.0206f);
  EXPECT_NEAR(bgm->Gain(), 0.5f, 1e-3);
  EXPECT_FLOAT_EQ(se->Gain(), 1);
  mixer.SetFloat("MasterVolume", -6.0206f);  // groups multiply down the tree
  EXPECT_NEAR(bgm->Gain(), 0.25f, 1e-3);
  EXPECT_NEAR(se->Gain(), 0.5f, 1e-3);
  mixer.SetFloat("SEVolume", -80);
  // The bottom of the scale is true silence, not the 0.0001 that the formula gives for -80.
  EXPECT_EQ(se->Gain(), 0);
  mixer.SetFloat("SEVolume", -200);
  mixer.GetFloat("SEVolume", db);
  // Values below the minimum are stored as the minimum.
  EXPECT_EQ(db, AudioMixer::kMinDb);
  EXPECT_FALSE(mixer.SetFloat("Nope", 0));
  EXPECT_FALSE(mixer.GetFloat("Nope", db));
  EXPECT_TRUE(mixer.ClearFloat("MasterVolume"));
  // Clearing the master puts it back to full volume, so only the group's own half remains.
  EXPECT_NEAR(bgm->Gain(), 0.5f, 1e-3);
  EXPECT_EQ(mixer.FindGroup("SE"), se);
  EXPECT_FLOAT_EQ(AudioMixer::DbToGain(0), 1);
  EXPECT_FLOAT_EQ(AudioMixer::DbToGain(-80), 0);
  EXPECT_FLOAT_EQ(AudioMixer::GainToDb(0), -80);
  EXPECT_NEAR(AudioMixer::GainToDb(0.1f), -20, 1e-4);
}

TEST(AudioDevice, TheDummyDriverIsARealDeviceAndAFailedOpenFallsBackToSilence) {
  AudioDevice& device = AudioDevice::Instance();
  device.Open();
  ASSERT_TRUE(device.IsOpen());
  EXPECT_TRUE(device.IsReal());  // SDL_AUDIODRIVER=dummy in tests
  const char* saved = std::getenv("SDL_AUDIODRIVER");
  // Copied, because changing the variable can invalidate the pointer that getenv returned.
  std::string keep = saved ? saved : "";
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_FALSE(AudioSettings::Reset());  // reopening failed: silent from now on
  EXPECT_TRUE(device.IsOpen());
  EXPECT_FALSE(device.IsReal());
  // Without a real device Play still hands out a voice, so callers need no special case for
  // silence.
  EXPECT_NE(device.Play(AudioClip::GenerateTone(440, 0.1f), 0, 1, false, 1), 0u);
  // The variable must be back, or removed if it was not set before, ahead of the next Reset, which
  // opens the device with it.
  if (saved) {
    ::setenv("SDL_AUDIODRIVER", keep.c_str(), 1);
  } else {
    ::unsetenv("SDL_AUDIODRIVER");
  }
  EXPECT_TRUE(AudioSettings::Reset());
  EXPECT_TRUE(device.IsReal());
  // The voice started during the silence does not survive the reset.
  EXPECT_EQ(device.VoiceCount(), 0u);
}

TEST_P(AudioWorld, ASourcePlaysForTheClipsLengthOnTheWorldsClock) {
  AudioSource* s = Source(1.0);
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  // Seven frames are 0.875 s, just short of the end. The eighth reaches 1.0 s, where the source
  // stops and its time goes back to 0.
  Step(7);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_DOUBLE_EQ(s->time(), 0.875);
  Step();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_DOUBLE_EQ(s->time(), 0);
  // Played again from a start offset it ends sooner.
  s->SetTime(0.5);
  // Half of the clip is left, which is four frames.
  s->Play();
  Step(3);
  EXPECT_TRUE(s->isPlaying());
  Step();
  EXPECT_FALSE(s->isPlaying());
}

TEST_P(AudioWorld, LoopingPauseStopAndPitch) {
  AudioSource* s = Source(0.5);
  s->loop = true;
  s->Play();
  Step(6);  // 0.75 s: once round and half-way again
  EXPECT_TRUE(s->isPlaying());
  EXPECT_DOUBLE_EQ(s->time(), 0.25);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  // Half a second passes while paused, a full length of the clip, and the position must not move.
  Step(4);
  EXPECT_DOUBLE_EQ(s->time(), 0.25);
  s->UnPause();
  Step();
  EXPECT_DOUBLE_EQ(s->time(), 0.375);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_DOUBLE_EQ(s->time(), 0);

  s->loop = false;
  s->pitch = 2;  // twice as fast: a 0.5 s clip lasts 0.25 s
  s->Play();
  // One frame of 0.125 s moves the clip on by 0.25 s, so it ends on the second.
  Step();
  EXPECT_TRUE(s->isPlaying());
  Step();
  EXPECT_FALSE(s->isPlaying());
}

TEST_P(AudioWorld, DelayedStartsCountAsPlayingAndDisablingStops) {
  AudioSource* s = Source(0.25);
  s->PlayDelayed(0.5);
  EXPECT_TRUE(s->isPlaying());
  // Four frames use up the delay of 0.5 s exactly. The source counts as playing but is still at 0;
  // the clip's 0.25 s then take two more frames.
  Step(4);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_DOUBLE_EQ(s->time(), 0);
  Step();
  EXPECT_DOUBLE_EQ(s->time(), 0.125);
  Step();
  EXPECT_FALSE(s->isPlaying());

  s->Play();
  s->gameObject()->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  // Switching the object on again does not resume what switching it off has stopped.
  s->gameObject()->SetActive(true);
  EXPECT_FALSE(s->isPlaying());

  // Play on awake, and a source without a clip never plays.
  auto* auto_ = GameObject::Create("auto")->AddComponent<AudioSource>();
  EXPECT_FALSE(auto_->isPlaying());
  GameObject* o = GameObject::Create("built");
  {
    // The clip and the flag are set while the scope is open. The source is found playing right
    // after it closes, without a frame in between.
    World::BuildScope build(world);
    auto* b = o->AddComponent<AudioSource>();
    b->clip = AudioClip::GenerateTone(220, 1);
    b->playOnAwake = true;
  }
  EXPECT_TRUE(o->GetComponent<AudioSource>()->isPlaying());
  auto_->Play();
  EXPECT_FALSE(auto_->isPlaying());
}

TEST_P(AudioWorld, GainFollowsVolumeMuteAndMixerGroups) {
  AudioMixer mixer;
  auto se = mixer.AddGroup("SE");
  mixer.ExposeVolume("SEVolume", se);
  AudioSource* s = Source();
  s->volume = 0.5f;
  s->outputAudioMixerGroup = se;
  EXPECT_FLOAT_EQ(s->EffectiveGain(), 0.5f);
  mixer.SetFloat("SEVolume", -80);
  EXPECT_FLOAT_EQ(s->EffectiveGain(), 0);
  mixer.SetFloat("SEVolume", 0);
  s->mute = true;
  EXPECT_FLOAT_EQ(s->EffectiveGain(), 0);
  s->mute = false;
  s->volume = 7;
  // The volume is limited to 1, so 7 does not amplify.
  EXPECT_FLOAT_EQ(s->EffectiveGain(), 1);
  s->Play();
  Step();
  EXPECT_TRUE(s->isPlaying());  // muted or not, time runs
}

TEST_P(AudioWorld, AnAudioResetStopsEverySource) {
  AudioSource* a = Source();
  AudioSource* b = Source();
  a->Play();
  // One source plays its own clip and the other a one-shot, so the reset has to clear both kinds.
  b->PlayOneShot(AudioClip::GenerateTone(880, 0.2f));
  EXPECT_GT(AudioDevice::Instance().VoiceCount(), 0u);
  AudioSettings::Reset();
  Step();
  EXPECT_FALSE(a->isPlaying());
  EXPECT_EQ(AudioDevice::Instance().VoiceCount(), 0u);
  // The reset ends what was playing but leaves the source usable.
  a->Play();
  Step();
  EXPECT_TRUE(a->isPlaying());
}

// Runs each AudioWorld test twice: false gives the suffix Mixer and true gives Silent.
INSTANTIATE_TEST_SUITE_P(Backends, AudioWorld, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Silent" : "Mixer"; });
