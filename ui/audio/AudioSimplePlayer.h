#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "ui/audio/AudioPlayerBase.h"

namespace common {

// Plays clips registered by name: three effect channels and one music channel, all audio
// sources on the player's own object.
class AudioSimplePlayer : public AudioPlayerBase {
 public:
  static constexpr int NUM_SFX_CHANNELS = 3;
  static constexpr float kInitialVolume = 1.0f;

  // The defaults; the barrel game replaces them from its master data.
  float DEFAULT_BGM_VOLUME = kInitialVolume;
  float DEFAULT_SFX_VOLUME = kInitialVolume;

  std::map<std::string, engine::audio::AudioClipPtr> LoadedAudioClips;
  bool AudioLoaded = false;
  std::vector<engine::Ref<engine::audio::AudioSource>> sfxChannels;
  // Channel indices by last start, oldest first.
  std::vector<int> activeSfxChannels;
  engine::Ref<engine::audio::AudioSource> bgmChannel;

  bool BgmEnable() const { return _bgmEnable; }
  void SetBgmEnable(bool enable);
  bool SfxEnable() const { return _sfxEnable; }
  void SetSfxEnable(bool enable) { _sfxEnable = enable; }

  // Registers clips under their names; a later clip of a name replaces the earlier one.
  void SetAudioAssets(const std::vector<engine::audio::AudioClipPtr>& clips);

  int PlaySfx(const std::string& name, float volume, float pitch, float time) override;
  void StopSfx(int channelIndex) override;
  void PlayBgm(const std::string& name, bool loop, float volume, float delay) override;
  bool IsPlayingBgm(const std::string& name) const override;
  void StopBgm() override;
  void FadeBgm(int ms) override;
  void FadeBgmInto(const std::string& name, int ms, float volume, bool loop) override;
  void StopAll() override;
  void SetBgmVolume(float volume) override;
  void ResetBgmVolume() override;
  void SetDefaultBgmVolume(float volume) override { DEFAULT_BGM_VOLUME = volume; }
  void SetDefaultSfxVolume(float volume) override { DEFAULT_SFX_VOLUME = volume; }

 protected:
  void Awake() override;

 private:
  // Loads the packaged "Audio/SFX/" and "Audio/BGM/" clips once; no game uses it.
  void LoadResources();
  int ChooseSfxChannel();
  engine::Routine fadeBgmRoutine(int ms, bool playAfter, std::string name, float volume, bool loop);

  bool _bgmEnable = true;
  bool _sfxEnable = true;
};

}  // namespace common
