#pragma once
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace engine::audio {

// Plays a clip on the audio device. Its state (playing, position, end of the clip) follows the
// world's unscaled clock, so it runs the same with the silent device and in tests stepped by a
// manual clock; the device only makes it heard. Disabling the component stops it.
class AudioSource : public Behaviour {
 public:
  AudioClipPtr clip;
  float volume = 1;
  float pitch = 1;  // speed and pitch together, 0.05..3
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;
  AudioMixerGroupPtr outputAudioMixerGroup;

  void Play();
  // Starts playing `delay` seconds from now; counts as playing meanwhile.
  void PlayDelayed(double delay);
  void Stop();
  void Pause();
  void UnPause();
  // Plays another clip over this source's own, once; Stop ends it too.
  void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1);

  bool isPlaying() const { return _state == State::Playing || _state == State::Delayed; }
  // Seconds into the clip. Set before Play to start there; set while playing to seek.
  double time() const { return _position; }
  void SetTime(double seconds);
  // The gain sent to the device: volume, groups and mute.
  float EffectiveGain() const;

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  enum class State { Stopped, Delayed, Playing, Paused };
  struct OneShot {
    uint32_t voice;
    double remaining;
    float scale;
  };
  void StartVoice();
  void StopVoice();
  void Advance(double dt);
  float ClampedPitch() const;

  State _state = State::Stopped;
  double _position = 0, _delay = 0, _voiceStart = 0;
  uint32_t _voice = 0;
  uint64_t _generation = 0;
  float _sentGain = -1, _sentPitch = 1;
  std::vector<OneShot> _oneShots;
};

}  // namespace engine::audio
