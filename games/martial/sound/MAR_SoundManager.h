#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "frame/scenes/SingletonMonoBehaviour.h"
#include "games/martial/sound/MAR_Sound.h"

namespace martial {

// Martial's own effects and music, apart from the kit's audio player: two tables of named sounds
// played on pooled sources of the manager's own object, routed to the music and effect groups
// of its mixer, whose exposed levels follow the settings screen's 0 to 5 steps.
class MAR_SoundManager : public SingletonMonoBehaviour<MAR_SoundManager> {
 public:
  static constexpr int MaxVolume = 5;
  static constexpr int PlayModeForce = 0;
  static constexpr int PlayModeOnce = 1;
  static constexpr int PlayModeOneShot = 2;
  // World sounds fade out to nothing at this distance from the listener.
  static constexpr float SoundMaxDistance = 20;

  std::shared_ptr<engine::audio::AudioMixer> mixer;
  engine::audio::AudioMixerGroupPtr mixerBGMGroup;
  engine::audio::AudioMixerGroupPtr mixerSEGroup;
  std::vector<MAR_Sound> bgmList;
  std::vector<MAR_Sound> seList;

  // A mixer with "BGM" and "SE" groups under the master, each level exposed in decibels.
  static std::shared_ptr<engine::audio::AudioMixer> MakeMixer();
  // Replaces both tables (the asset's editor data) and builds the name tables again.
  void SetSounds(std::vector<MAR_Sound> bgm, std::vector<MAR_Sound> se);

  void Init(std::function<void()> onComplete);
  void Clear();

  void PlaySE(const std::string& name, float pitch = 1, int mode = PlayModeForce, bool loop = false,
              float volumeScale = 1);
  float GetPlayingSEVolumeScale(const std::string& name) const;
  void StopSE(const std::string& name);
  // A world sound heard from `listener` (the local player's own puppet; none without one): it
  // fades with the distance, and a quieter copy never cuts off a louder one that still plays.
  // The game controller's positional effect comes here unless its stage is frozen.
  void Play2DSE(const std::string& name, engine::Vec2 position, float pitch, float volumeScale,
                std::optional<engine::Vec2> listener);
  void PlayBGM(const std::string& name, bool loop = true, float duration = 0,
               float volumeScale = 1);
  void StopBGM(float duration = 0);

  void SetBGMVolume(int step, float duration = 0);
  void SetSEVolume(int step, float duration = 0);
  void SetMasterVolume(int step, float duration = 0);
  void SetMixerVolume(const std::string& parameter, int step, float duration);
  // The level a volume step gives: -80 dB for none, else -32 to 0 dB.
  static float StepToDb(int step);

  const std::vector<engine::Ref<engine::audio::AudioSource>>& BGMSources() const {
    return bgmAudioSourceList;
  }
  const std::vector<engine::Ref<engine::audio::AudioSource>>& SESources() const {
    return seAudioSourceList;
  }
  static int BootCounter() { return _bootCounter; }
  // Tests only: makes the next Init count as the process's first.
  static void ResetBootCounterForTest() { _bootCounter = 0; }

 protected:
  void Awake() override;

 private:
  void BuildDictionaries();
  engine::audio::AudioSource* AddSource(std::vector<engine::Ref<engine::audio::AudioSource>>& list);
  void FadeOutAndStop(engine::audio::AudioSource* source, float duration);

  std::map<std::string, MAR_Sound> bgmDictionary;
  std::map<std::string, MAR_Sound> seDictionary;
  std::vector<engine::Ref<engine::audio::AudioSource>> bgmAudioSourceList;
  std::vector<engine::Ref<engine::audio::AudioSource>> seAudioSourceList;
  std::vector<engine::Tween> _mixerTweens;
  static inline int _bootCounter = 0;
};

}  // namespace martial
