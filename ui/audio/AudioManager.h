#pragma once
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/audio/AudioClip.h"
#include "frame/scenes/SingletonMonoBehaviour.h"
#include "ui/audio/AudioPlayerBase.h"
#include "ui/audio/AudioPlayerType.h"

namespace common {

class AudioSimplePlayer;
class AudioWebViewPlayer;
class AudioEmptyPlayer;

// The one entry point for sounds, resident in "ManagerScene". Its object carries the three
// players; a game's scene selects one with Init and every call goes to it.
class AudioManager : public SingletonMonoBehaviour<AudioManager> {
 public:
  // Calls of the games: effects at the default volume, pitch 1, from the start; scene music
  // looping at the default volume.
  static constexpr float kDefaultVolume = -1.0f;

  void Init(AudioPlayerType type);
  AudioPlayerType Type() const { return _type; }
  AudioPlayerBase* Player() const { return _audioPlayer.Get(); }

  // -1 before Init.
  int PlaySfx(const std::string& name, float volume = kDefaultVolume, float pitch = 1,
              float time = 0);
  void StopSfx(int channelIndex);
  void PlayBgm(const std::string& name, bool loop = true, float volume = kDefaultVolume,
               float delay = 0);
  bool IsPlayingBgm(const std::string& name) const;
  void StopBgm();
  void FadeBgm(int ms);
  void FadeBgmInto(const std::string& name, int ms, float volume = kDefaultVolume,
                   bool loop = true);
  void StopAll();
  void SetBgmVolume(float volume);
  void ResetBgmVolume();
  void SetDefaultBgmVolume(float volume);
  void SetDefaultSfxVolume(float volume);

  void SetAudioAssetsToSimplePlayer(const std::vector<engine::audio::AudioClipPtr>& clips);
  // Hands the clips of a loaded sound label to the simple player: a title loading's onSounds.
  static void SetLabelToSimplePlayer(const std::string& label);
  void SetWebViewPlayerBaseURL(const std::string& url);

  // How many times Init has run in this process: the audio output is one per process.
  static int BootCounter() { return _bootCounter; }
  // Tests only: makes the next Init count as the process's first.
  static void ResetBootCounterForTest() { _bootCounter = 0; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void EnsurePlayers();
  void ConnectSceneMusic();

  engine::Ref<AudioPlayerBase> _audioPlayer;
  AudioPlayerType _type = AudioPlayerType::None;
  engine::Connection _playBgmConnection;
  static inline int _bootCounter = 0;
};

}  // namespace common
