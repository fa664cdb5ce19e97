/*
 * Forwards sound calls to whichever player component Init selected on the manager's own object,
 * and sends the scene manager's music requests the same way. Until Init has run no player is
 * selected, so playback calls do nothing, PlaySfx returns -1 and IsPlayingBgm returns false. Calls
 * meant for one kind of player test the type of the selected player and have no effect on another.
 */
#include "ui/audio/AudioManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/audio/AudioDevice.h"
#include "frame/content/AssetManager.h"
#include "frame/scenes/MySceneManager.h"
#include "ui/audio/AudioEmptyPlayer.h"
#include "ui/audio/AudioSimplePlayer.h"
#include "ui/audio/AudioWebViewPlayer.h"

namespace common {

void AudioManager::Awake() {
  if (!CheckInstance()) return;
  EnsurePlayers();
  ConnectSceneMusic();
}

// The scene manager may be built after us in "ManagerScene": Start tries again.
void AudioManager::Start() { ConnectSceneMusic(); }

void AudioManager::ConnectSceneMusic() {
  // Both Awake and Start come here; without this test a second connection would deliver each music
  // request twice.
  if (_playBgmConnection.Connected()) return;
  MySceneManager* scenes = MySceneManager::Instance();
  if (!scenes) return;
  // The callback keeps a Ref and tests it on each request, so it does not rely on the manager
  // still being there.
  engine::Ref<AudioManager> self(this);
  _playBgmConnection = scenes->PlayBgmListener().Connect(
      [self](const std::string& name, bool loop, float volume, float delay) {
        if (self) self->PlayBgm(name, loop, volume, delay);
      });
}

void AudioManager::OnDestroy() { _playBgmConnection.Disconnect(); }

// Adds just the players that are absent, so it can run from Awake and again from each Init without
// doubling a component.
void AudioManager::EnsurePlayers() {
  if (!GetComponent<AudioSimplePlayer>()) gameObject()->AddComponent<AudioSimplePlayer>();
  if (!GetComponent<AudioWebViewPlayer>()) gameObject()->AddComponent<AudioWebViewPlayer>();
  if (!GetComponent<AudioEmptyPlayer>()) gameObject()->AddComponent<AudioEmptyPlayer>();
}

void AudioManager::Init(AudioPlayerType type) {
  EnsurePlayers();
  _type = type;
  if (type == AudioPlayerType::WebView) {
    auto* player = GetComponent<AudioWebViewPlayer>();
    _audioPlayer = player;
    // The other two players inherit the empty Init of the base class, so only this one needs the
    // call.
    player->Init();
  } else if (type == AudioPlayerType::Simple) {
    _audioPlayer = GetComponent<AudioSimplePlayer>();
  } else {
    _audioPlayer = GetComponent<AudioEmptyPlayer>();
  }
  // Runs on each Init, whatever the type; the counter is static and so is shared by all managers
  // of the process.
  engine::audio::AudioSettings::ResetAfterFirstBoot(_bootCounter);
}

int AudioManager::PlaySfx(const std::string& name, float volume, float pitch, float time) {
  AudioPlayerBase* p = _audioPlayer.Get();
  // The simple player also answers -1 when it starts nothing, so callers can treat both cases
  // alike.
  return p ? p->PlaySfx(name, volume, pitch, time) : -1;
}

void AudioManager::StopSfx(int channelIndex) {
  if (auto* p = _audioPlayer.Get()) p->StopSfx(channelIndex);
}

void AudioManager::PlayBgm(const std::string& name, bool loop, float volume, float delay) {
  if (auto* p = _audioPlayer.Get()) p->PlayBgm(name, loop, volume, delay);
}

bool AudioManager::IsPlayingBgm(const std::string& name) const {
  const AudioPlayerBase* p = _audioPlayer.Get();
  return p && p->IsPlayingBgm(name);
}

void AudioManager::StopBgm() {
  if (auto* p = _audioPlayer.Get()) p->StopBgm();
}

void AudioManager::FadeBgm(int ms) {
  if (auto* p = _audioPlayer.Get()) p->FadeBgm(ms);
}

void AudioManager::FadeBgmInto(const std::string& name, int ms, float volume, bool loop) {
  if (auto* p = _audioPlayer.Get()) p->FadeBgmInto(name, ms, volume, loop);
}

void AudioManager::StopAll() {
  if (auto* p = _audioPlayer.Get()) p->StopAll();
}

void AudioManager::SetBgmVolume(float volume) {
  if (auto* p = _audioPlayer.Get()) p->SetBgmVolume(volume);
}

void AudioManager::ResetBgmVolume() {
  if (auto* p = _audioPlayer.Get()) p->ResetBgmVolume();
}

void AudioManager::SetDefaultBgmVolume(float volume) {
  if (auto* p = _audioPlayer.Get()) p->SetDefaultBgmVolume(volume);
}

void AudioManager::SetDefaultSfxVolume(float volume) {
  if (auto* p = _audioPlayer.Get()) p->SetDefaultSfxVolume(volume);
}

// Needs the asset manager and this manager to exist, and Init with the Simple type to have run
// before: the clips go to the player selected now and are not kept for one selected later.
void AudioManager::SetLabelToSimplePlayer(const std::string& label) {
  auto* assets = AssetManager::Instance();
  auto* audio = Instance();
  if (!assets || !audio) return;
  if (auto clips = assets->GetAssetsByLabel<engine::audio::AudioClip>(label))
    audio->SetAudioAssetsToSimplePlayer(*clips);
}

void AudioManager::SetAudioAssetsToSimplePlayer(
    const std::vector<engine::audio::AudioClipPtr>& clips) {
  if (auto* simple = dynamic_cast<AudioSimplePlayer*>(_audioPlayer.Get()))
    simple->SetAudioAssets(clips);
}

void AudioManager::SetWebViewPlayerBaseURL(const std::string& url) {
  // The URL is not remembered either, so Init with the WebView type has to come first.
  if (auto* web = dynamic_cast<AudioWebViewPlayer*>(_audioPlayer.Get())) web->SetBaseURL(url);
}

}  // namespace common
