/*
 * Plays clips by name on audio sources that Awake adds to the object. SetAudioAssets fills a map
 * from name to clip; PlaySfx and PlayBgm look names up there, and an unknown name starts nothing.
 * Effects share a few channels, with activeSfxChannels recording the order in which they were last
 * started. Music has a single source, whose volume a fade lowers frame by frame in a routine
 * before stopping it and, if asked, starting the next piece.
 */
#include "ui/audio/AudioSimplePlayer.h"

#include <algorithm>
#include <filesystem>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "frame/content/Resources.h"

namespace common {

namespace {

// Unity's sources hold volumes in 0..1; ours take any value, so clamp on the way in.
float ClampVolume(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

void AudioSimplePlayer::Awake() {
  sfxChannels.clear();
  for (int i = 0; i < NUM_SFX_CHANNELS; ++i) {
    auto* source = gameObject()->AddComponent<engine::audio::AudioSource>();
    source->playOnAwake = false;
    sfxChannels.emplace_back(source);
  }
  auto* bgm = gameObject()->AddComponent<engine::audio::AudioSource>();
  bgm->playOnAwake = false;
  bgm->loop = true;
  bgm->volume = ClampVolume(DEFAULT_BGM_VOLUME);
  bgmChannel = bgm;
  _bgmEnable = true;
  _sfxEnable = true;
  SetBgmVolume(DEFAULT_BGM_VOLUME);
}

void AudioSimplePlayer::SetBgmEnable(bool enable) {
  _bgmEnable = enable;
  // Switched off, the music keeps playing silently so that it comes back where it is.
  SetBgmVolume(enable ? DEFAULT_BGM_VOLUME : 0.0f);
}

void AudioSimplePlayer::SetAudioAssets(const std::vector<engine::audio::AudioClipPtr>& clips) {
  for (const auto& clip : clips)
    if (clip) LoadedAudioClips[clip->name] = clip;
}

void AudioSimplePlayer::LoadResources() {
  if (AudioLoaded) return;
  // Set before the scan, so a load that finds nothing is not repeated.
  AudioLoaded = true;
  namespace fs = std::filesystem;
  for (const char* folder : {"Audio/SFX", "Audio/BGM"}) {
    std::error_code ec;
    fs::path dir = fs::path(Resources::Root()) / folder;
    // With the error code passed in, a folder that cannot be opened gives an empty loop instead of
    // an exception.
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
      if (!entry.is_regular_file()) continue;
      if (auto clip = engine::audio::AudioClip::LoadFile(entry.path().string())) {
        // The key is the file name without its extension, so "hit.wav" is found as "hit". If both
        // folders hold a name, the clip from "Audio/BGM" replaces the other, being loaded second.
        clip->name = entry.path().stem().string();
        LoadedAudioClips[clip->name] = clip;
      }
    }
  }
}

// The first three effects take channels 0, 1 and 2, the list's size being the next index. After
// that the longest-listed channel that has fallen silent is reused: with {0, 1, 2} and only 1
// silent, 1 is returned and {0, 2} remains. PlaySfx appends the index again once the sound has
// started, giving {0, 2, 1}, which keeps the list in start order.
int AudioSimplePlayer::ChooseSfxChannel() {
  if (activeSfxChannels.size() < static_cast<size_t>(NUM_SFX_CHANNELS))
    return static_cast<int>(activeSfxChannels.size());
  size_t chosen = 0;  // all busy: the oldest sound is cut off
  for (size_t i = 0; i < activeSfxChannels.size(); ++i) {
    int index = activeSfxChannels[i];
    if (!sfxChannels[index] || !sfxChannels[index]->isPlaying()) {
      chosen = i;
      break;
    }
  }
  int index = activeSfxChannels[chosen];
  activeSfxChannels.erase(activeSfxChannels.begin() + static_cast<std::ptrdiff_t>(chosen));
  return index;
}

int AudioSimplePlayer::PlaySfx(const std::string& name, float volume, float pitch, float time) {
  if (!_sfxEnable) return -1;
  auto it = LoadedAudioClips.find(name);
  if (it == LoadedAudioClips.end() || !it->second) return -1;
  // Chosen only after the clip is found, because choosing may take a channel out of the list.
  int index = ChooseSfxChannel();
  engine::audio::AudioSource* channel = sfxChannels[index].Get();
  if (!channel) return -1;
  // When all channels were busy, this one is still sounding its old clip.
  channel->Stop();
  channel->clip = it->second;
  channel->pitch = pitch;
  // Only exactly -1 stands for the default here, and other negative values clamp to silence;
  // PlayBgm takes the default for any negative volume.
  channel->volume = ClampVolume(volume == -1.0f ? DEFAULT_SFX_VOLUME : volume);
  channel->SetTime(time);
  channel->Play();
  activeSfxChannels.push_back(index);
  return index;
}

void AudioSimplePlayer::StopSfx(int channelIndex) {
  // Also lets callers pass on the -1 of a PlaySfx that started nothing.
  if (channelIndex < 0 || channelIndex >= NUM_SFX_CHANNELS) return;
  if (auto* channel = sfxChannels[channelIndex].Get()) channel->Stop();
}

void AudioSimplePlayer::PlayBgm(const std::string& name, bool loop, float volume, float delay) {
  engine::audio::AudioSource* bgm = bgmChannel.Get();
  if (!bgm) return;
  // A piece that is already playing runs on, without a restart and without taking the new volume,
  // loop or delay.
  if (IsPlayingBgm(name)) return;
  bgm->Stop();
  if (volume < 0) volume = DEFAULT_BGM_VOLUME;
  auto it = LoadedAudioClips.find(name);
  if (it == LoadedAudioClips.end() || !it->second) return;
  bgm->clip = it->second;
  // With music switched off the piece still starts, at volume 0, so that switching it on later can
  // make it heard.
  bgm->volume = ClampVolume(_bgmEnable ? volume : 0.0f);
  bgm->loop = loop;
  bgm->SetTime(0);
  if (delay > 0)
    bgm->PlayDelayed(delay);
  else
    bgm->Play();
}

bool AudioSimplePlayer::IsPlayingBgm(const std::string& name) const {
  const engine::audio::AudioSource* bgm = bgmChannel.Get();
  // The clip's own name can be compared because clips are registered under that same name.
  return bgm && bgm->isPlaying() && bgm->clip && bgm->clip->name == name;
}

void AudioSimplePlayer::StopBgm() {
  if (auto* bgm = bgmChannel.Get()) bgm->Stop();
}

void AudioSimplePlayer::FadeBgm(int ms) {
  if (bgmChannel && bgmChannel->isPlaying()) StartRoutine(fadeBgmRoutine(ms, false, "", 0, false));
}

void AudioSimplePlayer::FadeBgmInto(const std::string& name, int ms, float volume, bool loop) {
  if (bgmChannel && bgmChannel->isPlaying())
    StartRoutine(fadeBgmRoutine(ms, true, name, volume, loop));
  else
    PlayBgm(name, true, DEFAULT_BGM_VOLUME, 0);
}

engine::Routine AudioSimplePlayer::fadeBgmRoutine(int ms, bool playAfter, std::string name,
                                                  float volume, bool loop) {
  float v = bgmChannel ? bgmChannel->volume : 0.0f;
  // A fade of no length (or a negative one) silences at the first step.
  const float rate = ms > 0 ? v / (static_cast<float>(ms) / 1000.0f) : 0.0f;
  while (v > 0) {
    v = ms > 0 ? std::max(0.0f, v - static_cast<float>(engine::Time::deltaTime()) * rate) : 0.0f;
    SetBgmVolume(v);
    co_await engine::NextFrame{};
  }
  // Stopping comes before the volume is restored, or the old music would be heard again at the
  // default level. It also lets PlayBgm start the same piece anew, since that no longer counts as
  // playing.
  StopBgm();
  SetBgmVolume(DEFAULT_BGM_VOLUME);
  if (playAfter) PlayBgm(name, loop, volume, 0);
}

void AudioSimplePlayer::StopAll() {
  StopBgm();
  for (auto& channel : sfxChannels)
    if (channel) channel->Stop();
}

void AudioSimplePlayer::SetBgmVolume(float volume) {
  if (auto* bgm = bgmChannel.Get()) bgm->volume = ClampVolume(volume);
}

void AudioSimplePlayer::ResetBgmVolume() { SetBgmVolume(DEFAULT_BGM_VOLUME); }

}  // namespace common
